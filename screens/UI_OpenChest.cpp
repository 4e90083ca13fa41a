#include "screens/UI_OpenChest.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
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
        .Add("m_Claim_Btn_Obj", &UI_OpenChest::m_Claim_Btn_Obj);
}

void UI_OpenChest::Awake() {
    PanelTools::Bind(m_Open_Btn_Obj, [this] { OnClick_Open_Btn(); });
    PanelTools::Bind(m_Claim_Btn_Obj, [this] { OnClick_Claim_Btn(); });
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
    type = _type;
    PanelTools::SetShown(m_Item_List_Obj, false);
    PanelTools::SetShown(m_Chest_Obj_1, type != 1);
    PanelTools::SetShown(m_Chest_Obj_2, type == 1);
    PanelTools::SetShown(m_Open_Btn_Obj, true);
    PanelTools::SetShown(m_Claim_Btn_Obj, false);
    OnInit_PropList();
}

void UI_OpenChest::OnInit_PropList() {
    propID = 0;
    m_Prop_List = ChestPrize::PropKinds(UserData::GetRecentLevel());
}

void UI_OpenChest::OnClick_Open_Btn() {
    PanelTools::SetShown(m_Chest_Obj_1, false);
    PanelTools::SetShown(m_Chest_Obj_2, false);
    ChestPrize::Draw(m_Prop_List, m_Item_List_Obj.Get(), goldNum, propID, propNum);
    PanelTools::SetShown(m_Item_List_Obj, true);
    PanelTools::SetShown(m_Open_Btn_Obj, false);
    PanelTools::SetShown(m_Claim_Btn_Obj, true);
}

void UI_OpenChest::OnClick_Claim_Btn() {
    if (GameAdvert::instance)
        GameAdvert::instance->IsShowInterstitial(StaticData::AD_CloseChest, "CloseChest");
    UIManager::CloseUI(gameObject(), true);
    if (!m_Prop_List.empty()) ChestPrize::AddProp(propID, propNum);
    if (type == 1) {
        UserData::SetStar(UserData::GetStar() - StaticData::starChestTarget);
        if (UI_Main::instance) UI_Main::instance->OnInit_StarChest();
    } else {
        UserData::SetIsDrawLevelChest(UserData::GetDrawLevelChestNum(), 1);
        if (UI_Main::instance) UI_Main::instance->OnInit_LevelChest();
    }
    engine::GameObject* gold = m_Item_List_Obj ? m_Item_List_Obj->GetChild(kGoldItem) : nullptr;
    if (Qel_Game::instance && gold) Qel_Game::instance->OnAddAwardAnim(0, goldNum, gold->position());
}
