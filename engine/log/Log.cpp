/*
 * Formats a message once as a tagged line and offers that same line to three sinks, stderr, a file
 * and a memory buffer, whose switches sit in one shared state.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
struct State {
    Log::Level consoleLevel = Log::Level::Info;
    std::ofstream file;
    bool capture = false;
    std::string captured;
};
State& S() {
    // Built on first use, so logging during static initialisation finds it ready.
    static State s;
    return s;
}
const char* Tag(Log::Level l) {
    switch (l) {
    case Log::Level::Debug:
        return "debug";
    case Log::Level::Info:
        return "info";
    case Log::Level::Warning:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "";
}
} // namespace

void Log::Write(Level level, const std::string& message) {
    State& s = S();
    std::string line = std::string("[") + Tag(level) + "] " + message + "\n";
    // The level filters the console alone; the file and the capture take Debug lines too.
    if (level >= s.consoleLevel) std::cerr << line;
    if (s.file.is_open()) {
        s.file << line;
        // Flushed per line, so lines already logged survive if the process dies.
        s.file.flush();
    }
    if (s.capture) s.captured += line;
}

void Log::SetConsoleLevel(Level level) {
    S().consoleLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    // Opening a stream that is already open fails, so the old file is closed first.
    S().file.close();
    S().file.open(path, std::ios::app);
    return S().file.is_open();
}

void Log::CloseFile() {
    S().file.close();
}
void Log::SetCapture(bool on) {
    S().capture = on;
}
const std::string& Log::Captured() {
    return S().captured;
}
void Log::ClearCaptured() {
    S().captured.clear();
}

} // namespace engine
