#pragma once

#include <ostream>
#include <string>

// `heaphunt --analytics-report FILE OUT`: the funnel page of an analytics file. Returns the exit
// code; problems go to `err`.
int WriteAnalyticsReport(const std::string& input, const std::string& output, std::ostream& err);
