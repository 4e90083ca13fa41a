#pragma once

#include <ostream>
#include <string>

// Writes a finished report page to `output`; 0 on success, 1 with a line on `err` when the file
// cannot be written.
int WriteReportPage(const std::string& output, const std::string& html, std::ostream& err);
