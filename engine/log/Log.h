#pragma once

#include <sstream>
#include <string>

namespace engine {

// A small leveled log: lines go to stderr (at or above the console level) and to a file in the
// data folder when one is opened.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    static void Write(Level level, const std::string& message);
    static void Debug(const std::string& m) { Write(Level::Debug, m); }
    static void Info(const std::string& m) { Write(Level::Info, m); }
    static void Warning(const std::string& m) { Write(Level::Warning, m); }
    static void Error(const std::string& m) { Write(Level::Error, m); }

    static void SetConsoleLevel(Level level);
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Keeps the most recent lines in memory, for tests that check what was logged.
    static void SetCapture(bool on);
    static const std::string& Captured();
    static void ClearCaptured();
};

} // namespace engine
