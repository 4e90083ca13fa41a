/*
 * Follows purchases through Store: one is started, answered as completed, cancelled or failed, and
 * a completed one stays in a ledger file until the game finishes it. Store is global, so the
 * fixture loads its own product list, opens a ledger in the test folder and installs two handlers
 * that record what they are told. Opening the ledger again stands for a restart of the game.
 */
#include "engine/services/Store.h"

#include "ResourceDir.h"

#include <optional>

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
                // Open has just read the file again, so this counts the records on disk at that
                // moment, not those in memory.
                onDiskAtCompletion = Store::Unfinished().size();
            },
            [this](const std::string& id, PurchaseResult r) { ended.emplace_back(id, r); });
    }
    void TearDown() override {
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
    // An unknown id is turned down at once and leaves no question waiting.
    EXPECT_FALSE(Store::Purchase("gems"));
    EXPECT_EQ(Store::Pending(), nullptr);
}

TEST_F(StoreTest, ACancelledOrFailedPurchaseEndsWithoutARecord) {
    for (PurchaseResult r : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        ASSERT_TRUE(Store::Purchase("gold"));
        EXPECT_FALSE(Store::Purchase("noads")) << "one question at a time";
        ASSERT_TRUE(Store::Pending());
        EXPECT_EQ(Store::Pending()->id, "gold");
        Store::Answer(r);
        // The answer clears the pending purchase, which is what lets the next round of the loop
        // start another.
        EXPECT_EQ(Store::Pending(), nullptr);
    }
    EXPECT_TRUE(completed.empty());
    // Two entries, so the refused "noads" requests are not reported as ended purchases.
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
    // Opening alone delivers nothing; this call passes the unfinished record to the handler under
    // its old transaction id, so the game can recognise a repeat.
    Store::DeliverUnfinished();
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[1].transactionId, completed[0].transactionId);

    Store::Finish(completed[0].transactionId);
    // Read back from disk to show that finishing removed the record from the file too.
    Store::Open(ledger);
    EXPECT_TRUE(Store::Unfinished().empty());
    // Ids never repeat, even after the ledger is gone.
    std::filesystem::remove(ledger);
    Store::Open(ledger);
    ASSERT_TRUE(Store::Purchase("gold"));
    Store::Answer(PurchaseResult::Completed);
    // With the file removed there is no record to count on from, so an id based on the ledger's
    // contents alone could repeat here.
    EXPECT_NE(completed.back().transactionId, completed[0].transactionId);
}

} // namespace
