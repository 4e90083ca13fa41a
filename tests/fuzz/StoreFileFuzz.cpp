// The store file on any bytes: the shop reads it or sells nothing, and the content check names
// what is wrong, never stopping.
#include "FuzzFolder.h"
#include "engine/resources/Resources.h"
#include "engine/services/Store.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        QuietLog();
        std::filesystem::create_directories(FuzzFolder() / "Config");
        engine::Resources::SetRoot(FuzzFolder().string());
        return true;
    }();
    (void)ready;
    WriteInput(FuzzFolder() / "Config" / "Store.json", data, size);
    engine::Store::Reload();
    for (const engine::StoreProduct& p : engine::Store::Products())
        if (engine::Store::FindProduct(p.id) == nullptr) __builtin_trap();
    engine::Store::Check();
    return 0;
}
