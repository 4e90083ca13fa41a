/*
 * Sells products from a JSON list and keeps a ledger of completed purchases until they are
 * finished. All calls share one static state. Purchase marks a product as pending, Answer settles
 * it, and Finish drops the ledger entry once the game has granted it. Open reads back what an
 * earlier run left but delivers nothing by itself: DeliverUnfinished must follow, after
 * SetHandlers, since without a completed handler it does nothing.
 */
#include "engine/services/Store.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <unistd.h>

namespace engine {

namespace {

struct State {
    // Read on first use. Products and FindProduct hand out references and pointers into this list,
    // so they must not be kept across Reload.
    std::optional<std::vector<StoreProduct>> products;
    std::filesystem::path ledgerPath;
    std::vector<StorePurchase> ledger;
    long long nextTransaction = 1;
    std::optional<std::string> pending;
    Store::CompletedHandler completed;
    Store::EndedHandler ended;
};

State& S() {
    static State s;
    return s;
}

std::vector<StoreProduct> ReadProducts() {
    std::vector<StoreProduct> products;
    const std::string path = Resources::FilePath("Config/Store", ".json");
    std::ifstream in(path);
    if (!in) return products;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // Parsing without exceptions gives a discarded value for bad JSON, which is not an object.
    // Indexing a missing key inserts null, which is not an array, so both cases end here.
    if (!doc.is_object() || !doc["products"].is_array()) {
        Log::Warning("store: " + path + " has no \"products\" list; the store sells nothing");
        return products;
    }
    for (const auto& p : doc["products"]) {
        // An entry without a string id is skipped, as nothing could ask for it; the rest of the
        // list still loads.
        if (!p.is_object() || !p.value("id", nlohmann::json()).is_string()) continue;
        products.push_back(
            {p["id"].get<std::string>(), p.value("title", std::string()), p.value("price", std::string())});
    }
    return products;
}

// Starts from an empty ledger and a count of 1, so a missing or unreadable file leaves nothing
// behind from a ledger opened before.
void ReadLedger() {
    State& s = S();
    s.ledger.clear();
    s.nextTransaction = 1;
    std::ifstream in(s.ledgerPath);
    if (!in) return;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("store: ledger " + s.ledgerPath.string() + " is unreadable; no purchase to redeliver");
        return;
    }
    s.nextTransaction = doc.value("next", 1LL);
    for (const auto& p : doc.value("unfinished", nlohmann::json::array()))
        if (p.is_object())
            s.ledger.push_back({p.value("transaction", std::string()), p.value("product", std::string())});
}

// Written to a side file, synced and renamed over the old one: a crash leaves either ledger.
bool WriteLedger() {
    State& s = S();
    // An in-memory ledger has nothing to write; reporting success lets Answer complete the sale.
    if (s.ledgerPath.empty()) return true;
    nlohmann::json doc{{"next", s.nextTransaction}, {"unfinished", nlohmann::json::array()}};
    for (const auto& p : s.ledger)
        doc["unfinished"].push_back({{"transaction", p.transactionId}, {"product", p.productId}});
    const std::string text = doc.dump(1);
    std::filesystem::path side = s.ledgerPath;
    side += ".new";
    std::FILE* f = std::fopen(side.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              fsync(fileno(f)) == 0;
    // The file is closed even when an earlier step failed, and a failed close counts too. The
    // rename below then runs just for a fully written file, and the old ledger stays in place
    // otherwise.
    if (f) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(side, s.ledgerPath, ec);
    if (ok && !ec) return true;
    Log::Error("store: cannot write the ledger " + s.ledgerPath.string());
    return false;
}

// Unique across ledgers too: the profile remembers granted ids for good, so a lost ledger
// starting its count again must not reuse one.
std::string NewTransactionId() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // Eight hex digits and the terminating zero.
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(std::random_device{}()));
    // The count moves on before the ledger is written, so the saved "next" is already the
    // following number: with a count of 1 the id reads "T<ms>-1-<tag>" and the file says 2. A sale
    // that fails to write leaves a gap in the count.
    return "T" + std::to_string(ms) + "-" + std::to_string(S().nextTransaction++) + "-" + tag;
}

} // namespace

void Store::Open(const std::filesystem::path& ledger) {
    State& s = S();
    s.ledgerPath = ledger;
    s.pending.reset();
    if (ledger.empty()) {
        s.ledger.clear();
        s.nextTransaction = 1;
        return;
    }
    ReadLedger();
    if (!s.ledger.empty())
        Log::Info("store: " + std::to_string(s.ledger.size()) + " purchase(s) to deliver again");
}

// Forgets the purchases in memory and the handlers, but leaves the ledger file as it is, so the
// next Open finds them again. The product list stays loaded.
void Store::Close() {
    State& s = S();
    s.ledgerPath.clear();
    s.ledger.clear();
    s.pending.reset();
    s.completed = nullptr;
    s.ended = nullptr;
}

const std::vector<StoreProduct>& Store::Products() {
    State& s = S();
    if (!s.products) s.products = ReadProducts();
    return *s.products;
}

const StoreProduct* Store::FindProduct(const std::string& id) {
    for (const auto& p : Products())
        if (p.id == id) return &p;
    return nullptr;
}

bool Store::Purchase(const std::string& productId) {
    State& s = S();
    // One purchase waits at a time; a second is refused rather than replacing the first.
    if (s.pending) return false;
    if (!FindProduct(productId)) {
        Log::Warning("store: unknown product " + productId);
        return false;
    }
    s.pending = productId;
    return true;
}

const StoreProduct* Store::Pending() {
    State& s = S();
    return s.pending ? FindProduct(*s.pending) : nullptr;
}

void Store::Answer(PurchaseResult result) {
    State& s = S();
    if (!s.pending) return;
    std::string productId = *s.pending;
    // Cleared before any handler runs, so a handler may start the next purchase. The id was copied
    // first because this reset destroys it.
    s.pending.reset();
    if (result == PurchaseResult::Completed) {
        StorePurchase purchase{NewTransactionId(), productId};
        s.ledger.push_back(purchase);
        if (!WriteLedger()) {
            // Not on record, so not charged: a store that cannot keep its books fails the sale.
            s.ledger.pop_back();
            result = PurchaseResult::Failed;
        } else {
            Log::Info("store: purchase " + purchase.transactionId + " of " + productId + " completed");
            if (s.completed) s.completed(purchase);
            return;
        }
    }
    Log::Info("store: purchase of " + productId +
              (result == PurchaseResult::Cancelled ? " cancelled" : " failed") + "; nothing charged");
    if (s.ended) s.ended(productId, result);
}

void Store::SetHandlers(CompletedHandler completed, EndedHandler ended) {
    S().completed = std::move(completed);
    S().ended = std::move(ended);
}

void Store::Finish(const std::string& transactionId) {
    State& s = S();
    // An unknown id removes nothing, so finishing the same purchase twice does no harm to the
    // others.
    std::erase_if(s.ledger, [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    WriteLedger();
}

std::vector<StorePurchase> Store::Unfinished() {
    return S().ledger;
}

void Store::DeliverUnfinished() {
    State& s = S();
    if (!s.completed) return;
    // Unfinished returns a copy, so the handler may call Finish, which erases from the ledger,
    // while this loop runs.
    for (const auto& p : Unfinished())
        s.completed(p);
}

void Store::Reload() {
    S().products.reset();
}

} // namespace engine
