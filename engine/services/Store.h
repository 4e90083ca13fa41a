#pragma once

#include "engine/scene/Reflection.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;
    // A language key naming the product on the confirmation page.
    std::string title;
    // The display price, as the store would show it in the player's currency.
    std::string price;
    static void Reflect(Fields<StoreProduct>& f) {
        f.Add("id", &StoreProduct::id).Add("title", &StoreProduct::title).Add("price", &StoreProduct::price);
    }
};

// The store file, "Config/Store".
struct StoreCatalog {
    std::vector<StoreProduct> products;
    static void Reflect(Fields<StoreCatalog>& f) { f.Add("products", &StoreCatalog::products); }
};

enum class PurchaseResult { Completed, Cancelled, Failed };

struct StorePurchase {
    std::string transactionId;
    std::string productId;
};

// A local store shaped like a phone's: products and display prices come from "Config/Store";
// a purchase waits for the player's answer (the confirmation page, or a script's `store`
// command); a completed purchase stays in the store's ledger until the game finishes it, and a
// purchase left unfinished is delivered again at the next start.
class Store {
public:
    using CompletedHandler = std::function<void(const StorePurchase&)>;
    using EndedHandler = std::function<void(const std::string& productId, PurchaseResult)>;

    // The ledger of a profile: its whole file name and ".store.json". A ledger under the name
    // used before ("profile.store.json" for "profile.db") is carried over when no other profile
    // could own it.
    static std::filesystem::path LedgerPath(const std::filesystem::path& profile);
    // The ledger file of unfinished purchases; an empty path keeps the ledger in memory.
    static void Open(const std::filesystem::path& ledger);
    static void Close();

    static const std::vector<StoreProduct>& Products();
    static const StoreProduct* FindProduct(const std::string& id);
    // Asks for confirmation; false for an unknown product or while another purchase waits.
    static bool Purchase(const std::string& productId);
    // The product waiting for the player's answer; none when nothing waits.
    static const StoreProduct* Pending();
    // Answers the waiting purchase. A completed one is written to the ledger before the
    // game hears of it, so a crash from here on loses nothing.
    static void Answer(PurchaseResult result);

    static void SetHandlers(CompletedHandler completed, EndedHandler ended);
    // The game has granted the purchase: it leaves the ledger.
    static void Finish(const std::string& transactionId);
    static std::vector<StorePurchase> Unfinished();
    // Hands every unfinished purchase to the completed handler again.
    static void DeliverUnfinished();

    // What is wrong with the store file ("" when nothing is): the file, the place and the reason.
    static std::string Check();
    // Forgets the loaded products, so the next read sees a new resources root.
    static void Reload();
};

} // namespace engine
