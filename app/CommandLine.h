#pragma once

#include "engine/automation/RunSettings.h"
#include "engine/time/WallClock.h"
#include "engine/window/WindowSize.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// What the command line asks of the program.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool checkContent = false;
    // The analytics file and the report page to write from it.
    std::optional<std::pair<std::string, std::string>> analyticsReport;
    // The balance page to write, and the cohort folders (one an arm) to read.
    std::optional<std::pair<std::string, std::vector<std::string>>> balanceReport;
    engine::RunSettings run;
    std::optional<std::string> profile;
    std::optional<uint64_t> seed;
    std::optional<engine::DateTime> clock;
    std::optional<std::string> deviceLanguage;
    std::optional<std::string> resources;
    // The window's size in pixels, and a single screenshot after some seconds of frames.
    // None: the window fits the display, or takes the size the player last chose.
    std::optional<engine::WindowSize> window;
    std::optional<double> screenshotAt;
    std::string screenshotFile;
};

// The arguments after the program's name; an error text names the option and what is wrong.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();
