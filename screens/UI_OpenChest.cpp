/*
 * Runs one chest from closed to claimed. Init must come first, since it sets the type, restores
 * the closed look and fetches the possible props. Open draws the prizes at once and starts the
 * chest animation, and a coroutine reveals them when that has run. Claim then closes the panel,
 * adds the prop, uses up the stars or marks the level chest as drawn, and starts the gold award.
 * The type links these steps, as it selects the chest object, its pictures and what the claim uses
 * up.
 */
#include "screens/UI_OpenChest.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "engine/widgets/Image.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/ChestOpening.h"
#include "screens/ChestPrize.h"
#include "screens/UI_Main.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

namespace {

constexpr int kGoldItem = 0;

} // namespace

void UI_OpenChest::Reflect(engine::Fields<UI_OpenChest>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_OpenChest::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_OpenChest::m_UI_Obj)
        .Add("m_Item_List_Obj", &UI_OpenChest::m_Item_List_Obj)
        .Add("m_Chest_Obj_1", &UI_OpenChest::m_Chest_Obj_1)
        .Add("m_Chest_Obj_2", &UI_OpenChest::m_Chest_Obj_2)
        .Add("m_Open_Btn_Obj", &UI_OpenChest::m_Open_Btn_Obj)
        .Add("m_Claim_Btn_Obj", &UI_OpenChest::m_Claim_Btn_Obj)
        .Add("m_Burst_Obj", &UI_OpenChest::m_Burst_Obj)
        .Add("m_Open_Sprites", &UI_OpenChest::m_Open_Sprites);
}

void UI_OpenChest::Awake() {
    PanelTools::Bind(m_Open_Btn_Obj, [this] { OnClick_Open_Btn(); });
    PanelTools::Bind(m_Claim_Btn_Obj, [this] { OnClick_Claim_Btn(); });
    for (const auto& chest : {m_Chest_Obj_1, m_Chest_Obj_2}) {
        auto* image = chest ? chest->GetComponent<engine::Image>() : nullptr;
        // A missing chest or image still adds a null entry, so index 0 stays the level chest and
        // index 1 the star chest.
        closedSprites_.push_back(image ? image->sprite() : nullptr);
    }
}

engine::GameObject* UI_OpenChest::Chest() const {
    return type == 1 ? m_Chest_Obj_2.Get() : m_Chest_Obj_1.Get();
}

void UI_OpenChest::OpenPanel() {
    PanelTools::PlayEase(m_Panel_Obj, m_UI_Obj, false);
    UIParent::OpenPanel();
}

void UI_OpenChest::ClosePanel(bool isAnim) {
    PanelTools::PlayEase(m_Panel_Obj, m_UI_Obj, true);
    UIParent::ClosePanel(isAnim);
}

void UI_OpenChest::Init(int _type) {
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_OpenChest, "OpenChest");
    // Must be set before Chest() is called below, because that picks the object by type.
    type = _type;
    PanelTools::SetShown(m_Item_List_Obj, false);
    // A reveal still waiting from an earlier opening would otherwise hide the new chest and show
    // Claim before Open was pressed.
    if (revealTask_) StopCoroutine(revealTask_);
    revealTask_ = 0;
    size_t which = type == 1 ? 1 : 0;
    ChestOpening::Reset(Chest(), which < closedSprites_.size() ? closedSprites_[which] : nullptr,
                        m_Burst_Obj.Get());
    PanelTools::SetShown(m_Chest_Obj_1, type != 1);
    PanelTools::SetShown(m_Chest_Obj_2, type == 1);
    PanelTools::SetShown(m_Open_Btn_Obj, true);
    // Claim stays hidden until the reveal, so it cannot be pressed before the prizes have been
    // drawn.
    PanelTools::SetShown(m_Claim_Btn_Obj, false);
    OnInit_PropList();
}

void UI_OpenChest::OnInit_PropList() {
    // Clears the prop of the last opening; the list of possible props depends on the player's
    // recent level.
    propID = 0;
    m_Prop_List = ChestPrize::PropKinds(UserData::GetRecentLevel());
}

void UI_OpenChest::OnClick_Open_Btn() {
    // The prizes are drawn at the press; they show once the chest has opened.
    ChestPrize::Draw(m_Prop_List, m_Item_List_Obj.Get(), goldNum, propID, propNum);
    PanelTools::SetShown(m_Open_Btn_Obj, false);
    // Same index as in Init: 1 for the star chest, 0 for everything else. A list too short for it
    // passes null instead of reading past the end.
    size_t which = type == 1 ? 1 : 0;
    ChestOpening::Play(Chest(), which < m_Open_Sprites.size() ? m_Open_Sprites[which] : nullptr,
                       m_Burst_Obj.Get());
    if (revealTask_) StopCoroutine(revealTask_);
    revealTask_ = StartCoroutine(IShowPrizes());
}

engine::Task UI_OpenChest::IShowPrizes() {
    // Real seconds: an ad opened with the panel stops the game clock, not the reveal.
    co_await engine::WaitForSecondsRealtime{ChestOpening::kSeconds};
    // Zero means that no reveal is waiting, so a later Init or Open does not try to stop this
    // finished one.
    revealTask_ = 0;
    PanelTools::SetShown(m_Chest_Obj_1, false);
    PanelTools::SetShown(m_Chest_Obj_2, false);
    PanelTools::SetShown(m_Item_List_Obj, true);
    PanelTools::SetShown(m_Claim_Btn_Obj, true);
}

void UI_OpenChest::OnClick_Claim_Btn() {
    if (GameAdvert::instance)
        GameAdvert::instance->IsShowInterstitial(StaticData::AD_CloseChest, "CloseChest");
    UIManager::CloseUI(gameObject(), true);
    // With an empty list there was no prop to draw, and propID is still the 0 from
    // OnInit_PropList, which must not be added as if it were a prize.
    if (!m_Prop_List.empty()) ChestPrize::AddProp(propID, propNum);
    if (type == 1) {
        // Takes away one target's worth and keeps the rest: if the target were 20, 25 stars would
        // leave 5. The home screen is refreshed afterwards so that it reads the new count.
        UserData::SetStar(UserData::GetStar() - StaticData::starChestTarget);
        if (UI_Main::instance) UI_Main::instance->OnInit_StarChest();
    } else {
        UserData::SetIsDrawLevelChest(UserData::GetDrawLevelChestNum(), 1);
        if (UI_Main::instance) UI_Main::instance->OnInit_LevelChest();
    }
    engine::GameObject* gold = m_Item_List_Obj ? m_Item_List_Obj->GetChild(kGoldItem) : nullptr;
    if (Qel_Game::instance && gold) Qel_Game::instance->OnAddAwardAnim(0, goldNum, gold->position());
}
