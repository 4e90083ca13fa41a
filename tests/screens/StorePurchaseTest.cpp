#include "GameFixture.h"
#include "engine/resources/Resources.h"
#include "engine/services/Store.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "profile/UserData.h"
#include "screens/ShopPurchases.h"
#include "screens/UI_Shop_Item_3.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PurchaseResult;
using engine::Store;

namespace {

constexpr const char* kBag = "heaphunt.gold.bag";

// A gold offer for sale and the purchase handler over a profile and a ledger on disk, so a
// test can stop the "process" anywhere and start it again.
class StorePurchaseTest : public GameFixture {
protected:
    void SetUp() override {
        ResetServices(1);
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
        Store::Reload();
        std::string pattern = (fs::temp_directory_path() / "heaphunt-buy-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        OpenProfile();
    }
    void TearDown() override {
        Store::Close();
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        fs::remove_all(dir);
        GameFixture::TearDown();
    }

    void OpenProfile() {
        engine::PreferenceStore::SetInstance(
            std::make_unique<engine::SqlitePreferenceStore>(dir / "profile.db"));
        Store::Open(dir / "profile.store.json");
    }
    // The scene of a start: the offer, then the handler, which delivers what is unfinished.
    void StartGame() {
        engine::GameObject* offers = scene.CreateObject("Offers");
        engine::GameObject* entry = scene.CreateObject("GoldBag", offers);
        entry->SetActive(false);
        auto* item = entry->AddComponent<UI_Shop_Item_3>();
        item->goldNum = 500;
        item->productId = kBag;
        engine::GameObject* handler = scene.CreateObject("ShopPurchases");
        handler->SetActive(false);
        handler->AddComponent<ShopPurchases>()->m_Offers_Obj = offers;
        handler->SetActive(true);
        Frames(2);
    }
    // The process dies here: nothing after this point reaches the disk.
    template <class Work> void InDyingChild(Work work) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            OpenProfile();
            work();
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    fs::path dir;
};

TEST_F(StorePurchaseTest, APurchaseCompletedBeforeTheProcessDiedIsGrantedOnceAtTheNextStart) {
    // Completed with no game listening: the grant never ran.
    InDyingChild([] {
        Store::Purchase(kBag);
        Store::Answer(PurchaseResult::Completed);
    });
    OpenProfile();
    ASSERT_EQ(Store::Unfinished().size(), 1u);
    EXPECT_EQ(UserData::GetGold(), 0);

    StartGame();
    EXPECT_EQ(UserData::GetGold(), 500);
    EXPECT_TRUE(Store::Unfinished().empty());
    // Delivered once more (a store that repeats itself): nothing is granted twice.
    Store::DeliverUnfinished();
    OpenProfile();
    Store::DeliverUnfinished();
    EXPECT_EQ(UserData::GetGold(), 500);
}

TEST_F(StorePurchaseTest, AGrantThatReachedTheDiskIsNotRepeatedWhenTheLedgerStillHoldsIt) {
    // Granted and committed, then killed before the store heard it was finished.
    InDyingChild([] {
        Store::Purchase(kBag);
        Store::Answer(PurchaseResult::Completed);
        std::string transaction = Store::Unfinished().at(0).transactionId;
        auto& prefs = engine::PreferenceStore::Instance();
        prefs.SetString(ShopPurchases::RecordKey(transaction), kBag);
        UserData::AddGold(500);
        prefs.Flush();
    });
    OpenProfile();
    ASSERT_EQ(Store::Unfinished().size(), 1u);
    EXPECT_EQ(UserData::GetGold(), 500);

    StartGame();
    EXPECT_EQ(UserData::GetGold(), 500);
    EXPECT_TRUE(Store::Unfinished().empty());
}

TEST_F(StorePurchaseTest, ALivePurchaseIsRecordedWithItsGrantAndFinished) {
    StartGame();
    ASSERT_TRUE(Store::Purchase(kBag));
    Store::Answer(PurchaseResult::Completed);
    EXPECT_EQ(UserData::GetGold(), 500);
    EXPECT_TRUE(Store::Unfinished().empty());
    // Both are on disk already: a kill now loses neither.
    engine::SqlitePreferenceStore disk(dir / "profile.db");
    EXPECT_EQ(disk.GetInt("Gold"), 500);
    int records = 0;
    for (const auto& [key, value] : disk.All())
        records += key.starts_with("Purchase_");
    EXPECT_EQ(records, 1);

    for (PurchaseResult r : {PurchaseResult::Cancelled, PurchaseResult::Failed}) {
        ASSERT_TRUE(Store::Purchase(kBag));
        Store::Answer(r);
    }
    EXPECT_EQ(UserData::GetGold(), 500);
}

} // namespace
