/*
 * Parses the arguments and picks one job in a fixed order: help, version, balance report,
 * analytics report, content check, then the game. The first one asked for wins, and the rest are
 * ignored. Only the game goes through SetUpProcess, and a refusal, a normal end and a caught
 * exception all pass through ShutDownProcess.
 */
#include "app/AnalyticsReport.h"
#include "app/BalancePage.h"
#include "app/CommandLine.h"
#include "app/GameStartup.h"
#include "app/ProcessSetup.h"
#include "core/ContentChecker.h"
#include "core/GameComponents.h"
#include "engine/automation/HeadlessRunner.h"
#include "engine/log/Log.h"
#include "engine/window/WindowRunner.h"

#include <exception>
#include <iostream>

namespace {

int RunWindowed(const CommandLine& line) {
    engine::WindowSettings window;
    window.size = line.window;
    // The window's size belongs to this machine, so it is kept apart from the player's profile.
    if (!DataFolder().empty()) window.settingsFile = DataFolder() / "settings.json";
    // Without a requested screenshot the time is -1.
    window.screenshotAt = line.screenshotAt.value_or(-1);
    window.screenshotFile = line.screenshotFile;
    // True only when the command line named no language, since SetUpProcess has already applied a
    // named one.
    window.systemLanguage = !line.deviceLanguage;
    return engine::RunWindowed(line.run, window, GameStartup);
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = ParseCommandLine({argv + 1, argv + argc});
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "heaphunt: " << *error << "\nRun heaphunt --help to see the options." << std::endl;
        return 2;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.help) {
        std::cout << HelpText();
        return 0;
    }
    if (line.version) {
        std::cout << VersionText() << std::endl;
        return 0;
    }
    if (line.balanceReport)
        return WriteBalanceReport(line.balanceReport->first, line.balanceReport->second, std::cerr);
    if (line.analyticsReport)
        return WriteAnalyticsReport(line.analyticsReport->first, line.analyticsReport->second, std::cerr);
    if (line.checkContent) {
        SetUpContentCheck(line);
        // GameStartup does not run on this path, so the components are registered here.
        RegisterGameComponents();
        return ContentChecker::Run(std::cout);
    }
    if (auto refusal = SetUpProcess(line)) {
        engine::Log::Error("heaphunt will not start: " + *refusal);
        // A refusal can come after the log and service sinks were opened, so they are closed here
        // too.
        ShutDownProcess();
        return 1;
    }
    // Stays 1 if the run throws before giving its own code.
    int code = 1;
    try {
        code = line.headless ? engine::RunHeadless(line.run, GameStartup) : RunWindowed(line);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("the game stopped: ") + e.what());
    }
    ShutDownProcess();
    return code;
}
