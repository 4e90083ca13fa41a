/*
 * Builds one arm per cohort folder, then writes them all to one page. Any folder or file that
 * can't be read ends the run before the page is written, so no page compares incomplete cohorts.
 */
#include "app/BalancePage.h"

#include "analytics/BalanceReport.h"
#include "app/ChartLibrary.h"
#include "app/ReportPage.h"
#include "engine/services/AnalyticsFileReader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

int WriteBalanceReport(const std::string& output, const std::vector<std::string>& cohorts,
                       std::ostream& err) {
    BalanceReport report;
    for (const std::string& dir : cohorts) {
        std::error_code ec;
        std::vector<fs::path> files;
        // With the error code overloads a failed walk ends the loop instead of throwing. The check
        // below then refuses the folder even if some files were already found.
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() == "analytics.jsonl") files.push_back(it->path());
        if (ec || files.empty()) {
            err << "heaphunt: no analytics.jsonl under " << dir << "\n";
            return 1;
        }
        // The same page from the same files, whatever order the folder lists them in.
        std::sort(files.begin(), files.end());
        std::vector<engine::AnalyticsFileContent> players;
        for (const fs::path& f : files) {
            players.push_back(engine::ReadAnalyticsFile(f));
            if (!players.back().opened) {
                err << "heaphunt: cannot read " << f.string() << "\n";
                return 1;
            }
        }
        std::string name = fs::path(dir).lexically_normal().filename().string();
        // A trailing slash leaves the last part of the path empty: "runs/a/" has no filename, so
        // its parent "runs/a" supplies the name "a".
        if (name.empty()) name = fs::path(dir).lexically_normal().parent_path().filename().string();
        report.AddArm(name, players);
    }
    return WriteReportPage(output, report.Html(ChartLibrary()), err);
}
