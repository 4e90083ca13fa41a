#pragma once

#include <string>

// The charting script the analytics report page carries (built into the program).
std::string ChartLibrary();
