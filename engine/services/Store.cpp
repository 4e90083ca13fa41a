#include "engine/services/Store.h"

#include "engine/log/Log.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/storage/RegularFile.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::optional<std::vector<StoreProduct>> products;
    std::filesystem::path ledgerPath;
    std::vector<StorePurchase> ledger;
    long long nextTransaction = 1;
    // The ledger on file could be neither read nor moved aside, so it must not be written.
    bool blocked = false;
    std::optional<std::string> pending;
    Store::CompletedHandler completed;
    Store::EndedHandler ended;
};

State& S() {
    static State s;
    return s;
}

const std::string kStoreFile = "Config/Store";

// The catalogue with the first thing wrong in it; a product needs an id, a title and a price,
// and no id may repeat.
std::optional<StoreCatalog> LoadCatalog(std::string& problem, bool& missing) {
    std::optional<StoreCatalog> catalog(std::in_place);
    if (!RecordReader::Load(kStoreFile, TableOf<StoreCatalog>(), &*catalog, problem, missing)) {
        if (missing) problem = Resources::FilePath(kStoreFile, ".json") + ": the file is missing";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < catalog->products.size(); ++i) {
        const StoreProduct& p = catalog->products[i];
        const std::string place = kStoreFile + ": products[" + std::to_string(i) + "]: ";
        if (p.id.empty())
            problem = place + "id: empty";
        else if (p.title.empty())
            problem = place + "title: empty";
        else if (p.price.empty())
            problem = place + "price: empty";
        for (std::size_t j = 0; j < i && problem.empty(); ++j)
            if (catalog->products[j].id == p.id) problem = place + "id: \"" + p.id + "\" is used twice";
        if (!problem.empty()) return std::nullopt;
    }
    return catalog;
}

std::vector<StoreProduct> ReadProducts() {
    std::string problem;
    bool missing = false;
    std::optional<StoreCatalog> catalog = LoadCatalog(problem, missing);
    if (catalog) return std::move(catalog->products);
    // A build without a store file simply has no shop.
    if (!missing) Log::Warning("store: " + problem + "; the store sells nothing");
    return {};
}

// Far beyond any count of purchases, far below where counting on could overflow.
constexpr long long kMaxNextTransaction = 1'000'000'000'000LL;
constexpr std::uintmax_t kMaxLedgerBytes = 1u << 20;

bool IsEntry(const nlohmann::json& p) {
    return p.is_object() && p.contains("transaction") && p["transaction"].is_string() &&
           !p["transaction"].get_ref<const std::string&>().empty() && p.contains("product") &&
           p["product"].is_string();
}

// The ledger exactly as this store writes it; anything else is damage.
bool ParseLedger(const std::string& text, std::vector<StorePurchase>& ledger, long long& next) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("next") || !doc["next"].is_number_integer() ||
        !doc.contains("unfinished") || !doc["unfinished"].is_array())
        return false;
    long long n = doc["next"].is_number_unsigned() ? -1 : doc["next"].get<long long>();
    if (n < 1 || n > kMaxNextTransaction) return false;
    for (const auto& p : doc["unfinished"])
        if (!IsEntry(p)) return false;
    next = n;
    for (const auto& p : doc["unfinished"])
        ledger.push_back({p["transaction"].get<std::string>(), p["product"].get<std::string>()});
    return true;
}

// Every whole purchase record left in a damaged ledger: a record is one flat object, so the
// ones before a cut or around a spoilt part still read.
std::vector<StorePurchase> SalvageLedger(const std::string& text) {
    std::vector<StorePurchase> found;
    for (std::size_t open = text.find('{', 1); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string::npos) break;
        if (text[close] == '{') continue;
        nlohmann::json p = nlohmann::json::parse(text.substr(open, close - open + 1), nullptr, false);
        if (!IsEntry(p)) continue;
        StorePurchase purchase{p["transaction"].get<std::string>(), p["product"].get<std::string>()};
        if (std::none_of(found.begin(), found.end(),
                         [&](const StorePurchase& f) { return f.transactionId == purchase.transactionId; }))
            found.push_back(std::move(purchase));
    }
    return found;
}

// A damaged ledger is kept for good under a new name: it may hold a purchase that was paid for.
bool MoveLedgerAside(const std::filesystem::path& ledger, std::filesystem::path& aside) {
    DateTime now = WallClock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = ledger.string() + ".unreadable-" + stamp;
    aside = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(ledger, aside, ec);
    return !ec;
}

// True when the ledger was damaged and a fresh one should be written with what was saved of it.
bool ReadLedger() {
    State& s = S();
    s.ledger.clear();
    s.nextTransaction = 1;
    s.blocked = false;
    FileText file = ReadRegularFile(s.ledgerPath, kMaxLedgerBytes);
    if (file.status == FileText::Status::Missing) return false;
    if (file.ok() && ParseLedger(file.text, s.ledger, s.nextTransaction)) return false;
    s.ledger = SalvageLedger(file.text);
    const std::string what = "store: ledger " + s.ledgerPath.string() + " " +
                             (file.ok() ? std::string("is damaged") : file.Problem());
    const std::string saved = std::to_string(s.ledger.size()) + " purchase(s) read from it to deliver again";
    std::filesystem::path aside;
    if (MoveLedgerAside(s.ledgerPath, aside)) {
        Log::Error(what + "; moved it to " + aside.string() + ", " + saved);
        return true;
    }
    // What cannot be moved aside is never written over: no sale can be booked until it is gone.
    s.blocked = true;
    Log::Error(what + " and cannot be moved aside; " + saved + ", no new purchase until it is removed");
    return false;
}

// Written to a side file, synced and renamed over the old one: a crash leaves either ledger.
bool WriteLedger() {
    State& s = S();
    if (s.ledgerPath.empty()) return true;
    if (s.blocked) return false;
    nlohmann::json doc{{"next", s.nextTransaction}, {"unfinished", nlohmann::json::array()}};
    for (const auto& p : s.ledger)
        doc["unfinished"].push_back({{"transaction", p.transactionId}, {"product", p.productId}});
    const std::string text = doc.dump(1);
    std::filesystem::path side = s.ledgerPath;
    side += ".new";
    std::FILE* f = std::fopen(side.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
              fsync(fileno(f)) == 0;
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
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(std::random_device{}()));
    long long n = S().nextTransaction;
    S().nextTransaction = n >= kMaxNextTransaction ? 1 : n + 1;
    return "T" + std::to_string(ms) + "-" + std::to_string(n) + "-" + tag;
}

// A profile is an SQLite file; the lock, the logs and the ledgers beside it are not.
bool IsProfileFile(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) return false;
    char head[16] = {};
    std::ifstream in(entry.path(), std::ios::binary);
    return in.read(head, sizeof head) &&
           std::string(head, sizeof head) == std::string("SQLite format 3\0", 16);
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

void Store::Open(const std::filesystem::path& ledger) {
    State& s = S();
    s.ledgerPath = ledger;
    s.pending.reset();
    if (ledger.empty()) {
        s.ledger.clear();
        s.nextTransaction = 1;
        s.blocked = false;
        return;
    }
    if (ReadLedger()) WriteLedger();
    if (!s.ledger.empty())
        Log::Info("store: " + std::to_string(s.ledger.size()) + " purchase(s) to deliver again");
}

fs::path Store::LedgerPath(const fs::path& profile) {
    fs::path ledger = profile;
    ledger += ".store.json";
    fs::path former = fs::path(profile).replace_extension(".store.json");
    std::error_code ec;
    if (former == ledger || fs::symlink_status(former, ec).type() == fs::file_type::not_found ||
        fs::symlink_status(ledger, ec).type() != fs::file_type::not_found)
        return ledger;
    // Profiles that differ only in their extension shared the former name: its purchases could be
    // any of theirs, so it is left for the player to sort out rather than granted to one of them.
    std::vector<std::string> owners;
    for (const auto& entry :
         fs::directory_iterator(profile.parent_path().empty() ? "." : profile.parent_path(), ec))
        if (entry.path().stem() == profile.stem() && IsProfileFile(entry))
            owners.push_back(entry.path().filename());
    if (owners.size() > 1) {
        Log::Warning("store: the ledger " + former.string() + " may hold purchases of any of " +
                     Join(owners) + "; it is left in place");
        return ledger;
    }
    fs::rename(former, ledger, ec);
    if (ec)
        Log::Error("store: cannot carry the ledger " + former.string() + " over to " + ledger.string() +
                   ": " + ec.message());
    else
        Log::Info("store: ledger " + former.string() + " carried over to " + ledger.string());
    return ledger;
}

void Store::Close() {
    State& s = S();
    s.ledgerPath.clear();
    s.ledger.clear();
    s.blocked = false;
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

std::string Store::Check() {
    std::string problem;
    bool missing = false;
    LoadCatalog(problem, missing);
    return problem;
}

void Store::Reload() {
    S().products.reset();
}

} // namespace engine
