/*
 * Turns store events into profile writes and messages to the player. Awake installs the two
 * handlers and Start then asks for unfinished purchases, so the handlers are in place before that
 * request. A completed purchase goes through FindSeller and Grant, then waits in toFinish_ until
 * FinishDurable can report it to the store. Update calls FinishDurable again, which picks up a
 * commit that was late.
 */
#include "screens/ShopPurchases.h"

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "screens/StoreSeller.h"
#include "screens/UI_Prompt.h"
#include "ui/UIManager.h"

namespace {

// Prompt texts "txt_prompt_info_200" and "_201".
constexpr int kPromptCancelled = 200;
constexpr int kPromptFailed = 201;

} // namespace

void ShopPurchases::Awake() {
    engine::Store::SetHandlers(
        [this](const engine::StorePurchase& p) { OnPurchaseCompleted(p); },
        [this](const std::string& id, engine::PurchaseResult r) { OnPurchaseEnded(id, r); });
}

void ShopPurchases::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    engine::Store::SetHandlers(nullptr, nullptr);
}

// The first offer that claims the product wins; a second one selling the same id would not be
// reached.
StoreSeller* ShopPurchases::FindSeller(const std::string& productId) const {
    if (!m_Offers_Obj) return nullptr;
    for (StoreSeller* seller : m_Offers_Obj->GetComponentsInChildren<StoreSeller>(true))
        if (seller->Sells(productId)) return seller;
    return nullptr;
}

void ShopPurchases::OnPurchaseCompleted(const engine::StorePurchase& purchase) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    const std::string key = RecordKey(purchase.transactionId);
    if (prefs.HasKey(key)) {
        engine::Log::Info("store: purchase " + purchase.transactionId + " was granted before; finishing it");
        // The earlier record may itself not be saved yet, so a repeat also goes through the queue
        // instead of straight to Finish.
        toFinish_.push_back(purchase.transactionId);
        FinishDurable();
        return;
    }
    StoreSeller* seller = FindSeller(purchase.productId);
    if (!seller) {
        engine::Log::Warning("store: no offer sells " + purchase.productId + "; it stays unfinished");
        return;
    }
    // Earlier writes commit on their own, so the next commit holds the record and the grant only.
    prefs.Flush();
    // No flush may come between the record and the grant: a crash after it could leave a purchase
    // marked as granted with nothing given.
    prefs.SetString(key, purchase.productId);
    seller->Grant(purchase.productId);
    prefs.Flush();
    toFinish_.push_back(purchase.transactionId);
    FinishDurable();
    engine::Log::Info("store: purchase " + purchase.transactionId + " of " + purchase.productId + " granted");
    // A purchase delivered again at start has no open panel to show it.
    auto* component = dynamic_cast<engine::Component*>(seller);
    if (component && component->gameObject()->activeInHierarchy()) seller->OnBought(purchase.productId);
}

void ShopPurchases::OnPurchaseEnded(const std::string& /*productId*/, engine::PurchaseResult result) {
    engine::GameObject* panel = UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None);
    if (auto* prompt = panel ? panel->GetComponent<UI_Prompt>() : nullptr)
        prompt->Init(result == engine::PurchaseResult::Cancelled ? kPromptCancelled : kPromptFailed);
}

// A grant whose commit failed stays in the ledger until the store has saved it.
void ShopPurchases::FinishDurable() {
    // One unsaved write anywhere in the profile holds back the whole queue, and the ids stay in it
    // for the next call.
    if (toFinish_.empty() || engine::PreferenceStore::Instance().HasUnsavedWrites()) return;
    for (const auto& id : toFinish_)
        engine::Store::Finish(id);
    toFinish_.clear();
}
