/*
 * Opens the script before the game is built, so an unreadable file ends the run without start-up
 * work, then gives the host to a ScriptDriver or to a plain frame loop that a signal can stop.
 */
#include "engine/automation/HeadlessRunner.h"

#include "engine/automation/GameHost.h"
#include "engine/automation/ScriptDriver.h"

#include <csignal>
#include <fstream>
#include <iostream>

namespace engine {

namespace {

// A signal handler may do very little, so it just sets this flag and the loop reads it between
// frames.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

int RunUnscripted(GameHost& host, long long frameLimit) {
    g_interrupted = 0;
    auto previousInt = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    // A negative limit never ends the loop by count, and 0 runs no frame at all.
    for (long long frame = 0; !g_interrupted && (frameLimit < 0 || frame < frameLimit); ++frame)
        host.Step();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return 0;
}

} // namespace

int RunHeadless(const RunSettings& settings, const GameStartup& startup) {
    std::ifstream file;
    if (!settings.script.empty() && settings.script != "-") {
        file.open(settings.script);
        if (!file) {
            std::cerr << "heaphunt: cannot read script " << settings.script << std::endl;
            return 2;
        }
    }
    GameHost host;
    if (startup && !startup(host)) return 1;
    if (settings.script.empty()) return RunUnscripted(host, settings.frameLimit);
    ScriptDriver driver(host, std::cout, std::cerr);
    return driver.Run(settings.script == "-" ? std::cin : file);
}

} // namespace engine
