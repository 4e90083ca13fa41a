/*
 * Lets automation scripts inspect the chest, shop and store and open a panel by name. The section
 * functions read the live objects whenever they run and keep no state of their own. Chest and shop
 * yield null when there is nothing to read, while the store section is always an object.
 */
#include "screens/OffersAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/services/Store.h"
#include "screens/UI_OpenChest.h"
#include "screens/UI_Shop_Item_3.h"
#include "ui/UIManager.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Gives null when there is no such panel, it is inactive or it lacks a T, so one check covers all
// three.
template <class T> T* Panel(UIID id) {
    engine::GameObject* obj = UIManager::GetUi(id);
    return obj && obj->activeSelf() ? obj->GetComponent<T>() : nullptr;
}

engine::SnapshotValue ChestSection() {
    auto* chest = Panel<UI_OpenChest>(UIID::UI_OpenChest);
    if (!chest) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("type", chest->type);
    s.Set("gold", chest->goldNum);
    s.Set("propID", chest->propID);
    s.Set("propNum", chest->propNum);
    return s;
}

// Each gold entry of the shop: how many videos are left today, "buy", or null while hidden.
engine::SnapshotValue ShopSection() {
    // Only existence is tested here, unlike in Panel, so a closed shop still reports its entries.
    engine::GameObject* shop = UIManager::GetUi(UIID::UI_Shop);
    if (!shop) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    for (UI_Shop_Item_3* entry : shop->GetComponentsInChildren<UI_Shop_Item_3>(true)) {
        engine::SnapshotValue v = nullptr;
        if (entry->gameObject()->activeSelf())
            v = entry->btnType == ShopBtnType::Buy_Btn ? engine::SnapshotValue("buy")
                : entry->m_FreeDrawNum_Text ? engine::SnapshotValue(entry->m_FreeDrawNum_Text->text())
                                            : engine::SnapshotValue(nullptr);
        // The scene object's name is the key, so renaming an entry changes what scripts must look
        // up.
        s.Set(entry->gameObject()->name(), std::move(v));
    }
    return s;
}

// The purchase waiting for the confirmation page, and those not yet finished.
engine::SnapshotValue StoreSection() {
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    const engine::StoreProduct* pending = engine::Store::Pending();
    s.Set("pending", pending ? engine::SnapshotValue(pending->id) : engine::SnapshotValue(nullptr));
    s.Set("unfinished", static_cast<int>(engine::Store::Unfinished().size()));
    return s;
}

// Opens a panel by its identifier, as a flow of the game would: the leaderboard has no way in.
std::optional<std::string> OpenUi(engine::GameHost& host, const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("usage: openui UI_NAME");
    // UI_None serves as the end mark: identifiers must run from 0 without gaps, and one placed
    // after it would never be found.
    for (int i = 0; i < static_cast<int>(UIID::UI_None); ++i) {
        if (args[0] != UIIDName(static_cast<UIID>(i))) continue;
        if (!UIManager::OpenUI(static_cast<UIID>(i), UIID::UI_None))
            return "openui: " + args[0] + " has no panel";
        // Runs a frame with the panel open before the next command gets its turn.
        host.RunFrames(1);
        return std::nullopt;
    }
    return "openui: no panel called " + args[0];
}

} // namespace

// Scripts refer to these names, so changing one breaks the scripts that use it.
void RegisterOffersAutomation() {
    engine::Automation::AddCommand("openui", OpenUi);
    engine::Automation::AddSection("chest", ChestSection);
    engine::Automation::AddSection("shop", ShopSection);
    engine::Automation::AddSection("store", StoreSection);
}
