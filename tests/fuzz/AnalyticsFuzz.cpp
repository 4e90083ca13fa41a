// The analytics reader on any bytes, and the funnel made from what it reads: lines that are not
// a whole event are skipped, never trusted.
#include "FuzzFolder.h"
#include "analytics/FunnelReport.h"
#include "engine/services/AnalyticsFileReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = QuietLog();
    (void)quiet;
    const auto path = FuzzFolder() / "analytics.jsonl";
    WriteInput(path, data, size);
    engine::AnalyticsFileContent content = engine::ReadAnalyticsFile(path);
    FunnelReport report = FunnelReport::FromLines(content.lines);
    report.skippedLines = content.skipped;
    report.Html("");
    return 0;
}
