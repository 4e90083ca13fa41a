/*
 * Writes a page to disk, replacing an old one, and returns a process exit code.
 */
#include "app/ReportPage.h"

#include <fstream>

int WriteReportPage(const std::string& output, const std::string& html, std::ostream& err) {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << html;
    // Closing flushes the buffer, so a failed last write still shows in the test below.
    out.close();
    if (!out) {
        err << "heaphunt: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
