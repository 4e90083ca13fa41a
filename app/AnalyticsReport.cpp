#include "app/AnalyticsReport.h"

#include "analytics/FunnelReport.h"
#include "app/ChartLibrary.h"
#include "engine/services/AnalyticsFileReader.h"

#include <fstream>

int WriteAnalyticsReport(const std::string& input, const std::string& output, std::ostream& err) {
    engine::AnalyticsFileContent content = engine::ReadAnalyticsFile(input);
    if (!content.opened) {
        err << "heaphunt: cannot read " << input << ": it " << content.problem << "\n";
        return 1;
    }
    FunnelReport report = FunnelReport::FromLines(content.lines);
    report.skippedLines = content.skipped;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << report.Html(ChartLibrary());
    out.close();
    if (!out) {
        err << "heaphunt: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
