/*
 * Reads one analytics file, counts its lines and writes the funnel page, stopping with exit code 1
 * if the file can't be opened.
 */
#include "app/AnalyticsReport.h"

#include "analytics/FunnelReport.h"
#include "app/ChartLibrary.h"
#include "app/ReportPage.h"
#include "engine/services/AnalyticsFileReader.h"

int WriteAnalyticsReport(const std::string& input, const std::string& output, std::ostream& err) {
    engine::AnalyticsFileContent content = engine::ReadAnalyticsFile(input);
    if (!content.opened) {
        err << "heaphunt: cannot read " << input << ": it " << content.problem << "\n";
        return 1;
    }
    FunnelReport report = FunnelReport::FromLines(content.lines);
    // FromLines sees only the parsed lines, so the skipped count must be set before Html prints
    // it.
    report.skippedLines = content.skipped;
    return WriteReportPage(output, report.Html(ChartLibrary()), err);
}
