/*
 * Drives the Store through purchases in a temporary folder and checks the ledger file that
 * remembers completed ones until they are finished. Purchase opens a question, Answer settles it,
 * and the handlers set in SetUp collect the outcome in completed or ended. Calling Open on the
 * same path again plays the part of a restart, since what is then listed has to come from the
 * file. The later tests damage, misplace or rename the ledger, or break the product file, and
 * check that no readable purchase is lost.
 */
#include "engine/services/Store.h"

#include "ResourceDir.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using engine::PurchaseResult;
using engine::Store;
using engine::StorePurchase;

namespace {

class StoreTest : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        Write("Config/Store.json", R"({"products": [{"id": "gold", "title": "txt_gold", "price": "$1"},
                                                    {"id": "noads", "title": "txt_noads", "price": "$3"}]})");
        Store::Reload();
        ledger = std::filesystem::path(root_) / "profile.store.json";
        Store::Open(ledger);
        Store::SetHandlers(
            [this](const StorePurchase& p) {
                completed.push_back(p);
                // The ledger is on disk before the game hears of the purchase.
                Store::Open(ledger);
                // Counts what the file holds after being opened afresh. This purchase is still
                // among the unfinished ones, because nothing has called Finish for it yet.
                onDiskAtCompletion = Store::Unfinished().size();
            },
            [this](const std::string& id, PurchaseResult r) { ended.emplace_back(id, r); });
    }
    void TearDown() override {
        // The store lets go of the ledger before the base class deletes the folder it lies in.
        Store::Close();
        Store::Reload();
        ResourceDir::TearDown();
    }

    std::filesystem::path ledger;
    std::vector<StorePurchase> completed;
    std::vector<std::pair<std::string, PurchaseResult>> ended;
    std::size_t onDiskAtCompletion = 0;
};

TEST_F(StoreTest, ProductsAndPricesComeFromTheStoreFile) {
    ASSERT_EQ(Store::Products().size(), 2u);
    ASSERT_TRUE(Store::FindProduct("noads"));
    EXPECT_EQ(Store::FindProduct("noads")->price, "$3");
    EXPECT_EQ(Store::FindProduct("gems"), nullptr);
    EXPECT_FALSE(Store::Purchase("gems"));
    EXPECT_EQ(Store::Pending(), nullptr);
}

TEST_F(StoreTest, ACancelledOrFailedPurchaseEndsWithoutARecord) {
    for (PurchaseResult r : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        ASSERT_TRUE(Store::Purchase("gold"));
        // The refused second purchase must leave the first one pending, as the check of the id
        // below shows.
        EXPECT_FALSE(Store::Purchase("noads")) << "one question at a time";
        ASSERT_TRUE(Store::Pending());
        EXPECT_EQ(Store::Pending()->id, "gold");
        Store::Answer(r);
        EXPECT_EQ(Store::Pending(), nullptr);
    }
    EXPECT_TRUE(completed.empty());
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].second, PurchaseResult::Cancelled);
    EXPECT_EQ(ended[1].second, PurchaseResult::Failed);
    EXPECT_TRUE(Store::Unfinished().empty());
}

TEST_F(StoreTest, ACompletedPurchaseStaysInTheLedgerUntilFinished) {
    ASSERT_TRUE(Store::Purchase("noads"));
    Store::Answer(PurchaseResult::Completed);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].productId, "noads");
    EXPECT_EQ(onDiskAtCompletion, 1u);
    // A new start hands it over again.
    Store::Open(ledger);
    Store::DeliverUnfinished();
    ASSERT_EQ(completed.size(), 2u);
    // The repeat carries the same transaction id, by which a receiver can tell it from a new
    // purchase.
    EXPECT_EQ(completed[1].transactionId, completed[0].transactionId);

    Store::Finish(completed[0].transactionId);
    // Opened again so that the removal is read from the file and not from memory.
    Store::Open(ledger);
    EXPECT_TRUE(Store::Unfinished().empty());
    // Ids never repeat, even after the ledger is gone.
    std::filesystem::remove(ledger);
    Store::Open(ledger);
    // The saved counter went with the ledger, so by itself it could not keep this id apart from
    // the first.
    ASSERT_TRUE(Store::Purchase("gold"));
    Store::Answer(PurchaseResult::Completed);
    EXPECT_NE(completed.back().transactionId, completed[0].transactionId);
}

// Everything beside the ledger that a damaged one was moved to.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& ledger) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(ledger.parent_path()))
        if (entry.path().filename().string().starts_with(ledger.filename().string() + ".unreadable-"))
            found.push_back(entry.path());
    return found;
}

TEST_F(StoreTest, ADamagedLedgerIsMovedAsideAndWhatReadsIsDeliveredAgain) {
    const std::string whole = R"({"next": 3, "unfinished": [{"product": "gold", "transaction": "T1-1-a"},)"
                              R"( {"product": "noads", "transaction": "T1-2-b"}]})";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> kept;
    };
    // The cut takes off the last 20 characters and ends within the key "transaction" of the second
    // record, so only T1-1-a is whole. In the case after it two stray bytes replace the comma
    // between the records, yet both are kept, so recovery cannot depend on the whole text being
    // valid JSON. The two large values of next are 2^63 - 1, which a signed 64-bit integer cannot
    // count past, and 2^64 - 1, which does not fit in one.
    const Case cases[] = {
        {"next of the wrong type",
         R"({"next": "abc", "unfinished": [{"product": "gold", "transaction": "T1-1-a"}]})",
         {"T1-1-a"}},
        {"unfinished of the wrong type", R"({"next": 2, "unfinished": {"a": 1}})", {}},
        {"a record of the wrong type",
         R"({"next": 3, "unfinished": [{"product": 7, "transaction": "T1-1-a"},)"
         R"( {"product": "noads", "transaction": "T1-2-b"}]})",
         {"T1-2-b"}},
        {"next at the largest integer", R"({"next": 9223372036854775807, "unfinished": []})", {}},
        {"next beyond every integer", R"({"next": 18446744073709551615, "unfinished": []})", {}},
        {"cut in the second record", whole.substr(0, whole.size() - 20), {"T1-1-a"}},
        {"garbage between the records",
         std::string(whole).replace(whole.find("},") + 1, 1, "\x01\xff"),
         {"T1-1-a", "T1-2-b"}},
        {"not JSON at all",
         "\x7f"
         "ELF garbage",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files moved aside by earlier cases are cleared, so the one found below belongs to this
        // case.
        for (const auto& aside : MovedAside(ledger))
            std::filesystem::remove(aside);
        { std::ofstream(ledger, std::ios::binary) << c.text; }
        Store::Open(ledger);
        std::vector<std::string> kept;
        for (const StorePurchase& p : Store::Unfinished())
            kept.push_back(p.transactionId);
        EXPECT_EQ(kept, c.kept);
        // The damaged file is kept as it was, never written over.
        auto aside = MovedAside(ledger);
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        // What was saved is on file again, and the store keeps selling.
        Store::Open(ledger);
        EXPECT_EQ(Store::Unfinished().size(), c.kept.size());
        ASSERT_TRUE(Store::Purchase("gold"));
        Store::Answer(PurchaseResult::Completed);
        // The sale adds one record to those kept: with both T1-1-a and T1-2-b recovered the file
        // holds 3.
        EXPECT_EQ(onDiskAtCompletion, c.kept.size() + 1);
    }
}

TEST_F(StoreTest, AFolderInPlaceOfTheLedgerIsMovedAside) {
    std::filesystem::create_directories(ledger / "inside");
    Store::Open(ledger);
    EXPECT_TRUE(Store::Unfinished().empty());
    ASSERT_EQ(MovedAside(ledger).size(), 1u);
    // The folder is moved whole, with what is in it, and a regular file takes its place once
    // something is sold.
    EXPECT_TRUE(std::filesystem::is_directory(MovedAside(ledger)[0] / "inside"));
    ASSERT_TRUE(Store::Purchase("gold"));
    Store::Answer(PurchaseResult::Completed);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(ledger));
}

// A small SQLite header stands for a profile; the ledger code only needs to tell one apart.
void WriteProfile(const std::filesystem::path& path) {
    // The length of 16 takes in the zero byte that ends the SQLite signature; without it the
    // string would stop after 15 characters.
    std::ofstream(path, std::ios::binary) << std::string("SQLite format 3\0", 16) << "rest of the database";
}

TEST_F(StoreTest, EachProfileHasItsOwnLedgerAndAnOldOneIsCarriedOverOnlyWhenItsOwnerIsClear) {
    std::filesystem::path dir(root_);
    // The suffix is added to the full file name, so a.db and a.sqlite get ledgers of their own.
    // The old form left out the extension, which gave both the same name.
    EXPECT_EQ(Store::LedgerPath(dir / "a.db"), dir / "a.db.store.json");
    EXPECT_NE(Store::LedgerPath(dir / "a.db"), Store::LedgerPath(dir / "a.sqlite"));
    const std::string old = R"({"next": 2, "unfinished": [{"product": "gold", "transaction": "T1-1-a"}]})";

    // One profile of that name: its ledger moves to the new name, purchase and all.
    WriteProfile(dir / "solo.db");
    std::ofstream(dir / "solo.store.json") << old;
    // LedgerPath does more than build a name: it also moves the old ledger when its owner is
    // clear, so it has to be called before Open.
    EXPECT_EQ(Store::LedgerPath(dir / "solo.db"), dir / "solo.db.store.json");
    EXPECT_FALSE(std::filesystem::exists(dir / "solo.store.json"));
    Store::Open(dir / "solo.db.store.json");
    ASSERT_EQ(Store::Unfinished().size(), 1u);
    EXPECT_EQ(Store::Unfinished()[0].transactionId, "T1-1-a");

    // Two profiles could own it: neither gets it, and it stays where it was.
    WriteProfile(dir / "pair.db");
    WriteProfile(dir / "pair.sqlite");
    std::ofstream(dir / "pair.store.json") << old;
    for (const char* profile : {"pair.db", "pair.sqlite"}) {
        Store::Open(Store::LedgerPath(dir / profile));
        EXPECT_TRUE(Store::Unfinished().empty()) << profile;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "pair.store.json"));

    // A ledger already under the new name is never replaced by an old one.
    WriteProfile(dir / "both.db");
    std::ofstream(dir / "both.store.json") << old;
    std::ofstream(dir / "both.db.store.json") << R"({"next": 1, "unfinished": []})";
    // The new ledger is empty and the old one holds T1-1-a, so finding nothing unfinished shows
    // which of them was read.
    Store::Open(Store::LedgerPath(dir / "both.db"));
    EXPECT_TRUE(Store::Unfinished().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "both.store.json"));
}

TEST_F(StoreTest, AStoreFileOfTheWrongShapeSellsNothingAndIsNamed) {
    struct Case {
        const char* text;
        const char* named;
    };
    // One bad entry rejects the whole file: in the "used twice" case the first gold is complete by
    // itself, yet it is not sold. The message has to hold both the name of the file and the part
    // at fault.
    const Case cases[] = {
        {R"({"products": [{"id": "gold", "title": 5, "price": "$1"}]})", "title"},
        {R"({"products": {"id": "gold"}})", "products"},
        {R"({"products": [{"id": "gold", "title": "txt_gold"}]})", "price"},
        {R"({"products": [{"id": "gold", "title": "t", "price": "$1"}, {"id": "gold", "title": "t", "price": "$2"}]})",
         "used twice"},
        {R"([1, 2])", "Config/Store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("Config/Store.json", c.text);
        Store::Reload();
        EXPECT_TRUE(Store::Products().empty());
        EXPECT_FALSE(Store::Purchase("gold"));
        std::string problem = Store::Check();
        EXPECT_NE(problem.find("Config/Store"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
}

} // namespace
