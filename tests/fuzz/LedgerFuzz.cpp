// The store's ledger of unfinished purchases on any bytes: it opens, hands over what it can read,
// books a sale and finishes the purchases, never stopping the game.
#include "FuzzFolder.h"
#include "engine/resources/Resources.h"
#include "engine/services/Store.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        QuietLog();
        engine::Resources::SetRoot(HEAPHUNT_RESOURCES_DIR);
        return true;
    }();
    (void)ready;
    const std::filesystem::path ledger = FuzzFolder() / "profile.db.store.json";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    WriteInput(ledger, data, size);
    std::vector<std::string> delivered;
    engine::Store::SetHandlers([&](const engine::StorePurchase& p) { delivered.push_back(p.transactionId); },
                               [](const std::string&, engine::PurchaseResult) {});
    engine::Store::Open(ledger);
    engine::Store::DeliverUnfinished();
    if (!engine::Store::Products().empty() && engine::Store::Purchase(engine::Store::Products()[0].id))
        engine::Store::Answer(engine::PurchaseResult::Completed);
    for (const std::string& id : delivered)
        engine::Store::Finish(id);
    engine::Store::Close();
    return 0;
}
