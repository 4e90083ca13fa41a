// The window's settings file on any bytes: it reads as numbers or as nothing, and writes back.
#include "FuzzFolder.h"
#include "engine/storage/SettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = QuietLog();
    (void)quiet;
    const auto path = FuzzFolder() / "settings.json";
    WriteInput(path, data, size);
    engine::SettingsFile file(path);
    int width = file.GetInt("windowWidth").value_or(540);
    file.SetInt("windowWidth", width);
    file.Save();
    return 0;
}
