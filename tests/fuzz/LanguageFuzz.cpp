// The language loader on any text, and the label form of every text it reads.
#include "core/UI_Config.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        return true;
    }();
    (void)quiet;
    std::map<std::string, std::string> table;
    UI_Config::ReadLangTable(std::string(reinterpret_cast<const char*>(data), size), "fuzz", table);
    return 0;
}
