#include "screens/UI_OpenChest.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "engine/time/Random.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/PanelPattern.h"
#include "ui/UIManager.h"

#include <string>

namespace {

constexpr int kGoldItem = 0;
constexpr int kPropItem = 1;
constexpr int kItemImage = 0;
constexpr int kItemLabel = 1;

engine::GameObject* Item(const engine::Handle<engine::GameObject>& list, int index) {
    return list ? list->GetChild(index) : nullptr;
}

void SetItemLabel(engine::GameObject* item, int amount) {
    engine::GameObject* label = item ? item->GetChild(kItemLabel) : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText("+" + std::to_string(amount));
}

void AddProp(int kind, int amount) {
    switch (kind) {
    case 2:
        UserData::AddHintNum(amount);
        break;
    case 3:
        UserData::AddCoolTimeNum(amount);
        break;
    case 4:
        UserData::AddMagnetNum(amount);
        break;
    case 5:
        UserData::AddAddLevelTimeNum(amount);
        break;
    default:
        break;
    }
}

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
    BindClick(m_Open_Btn_Obj, [this] { OnClick_Open_Btn(); });
    BindClick(m_Claim_Btn_Obj, [this] { OnClick_Claim_Btn(); });
}

void UI_OpenChest::OpenPanel() {
    PlayPanelAnimations(m_Panel_Obj, m_UI_Obj, false);
    UIParent::OpenPanel();
}

void UI_OpenChest::ClosePanel(bool isAnim) {
    PlayPanelAnimations(m_Panel_Obj, m_UI_Obj, true);
    UIParent::ClosePanel(isAnim);
}

void UI_OpenChest::Init(int _type) {
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_OpenChest, "OpenChest");
    type = _type;
    ShowObject(m_Item_List_Obj, false);
    ShowObject(m_Chest_Obj_1, type != 1);
    ShowObject(m_Chest_Obj_2, type == 1);
    ShowObject(m_Open_Btn_Obj, true);
    ShowObject(m_Claim_Btn_Obj, false);
    OnInit_PropList();
}

void UI_OpenChest::OnInit_PropList() {
    propID = 0;
    m_Prop_List.clear();
    int level = UserData::GetRecentLevel();
    // The clock freeze is never a chest prize.
    if (level >= StaticData::unlockLevel_Hint) m_Prop_List.push_back(2);
    if (level >= StaticData::unlockLevel_Magnet) m_Prop_List.push_back(4);
    if (level >= StaticData::unlockLevel_AddLevelTime) m_Prop_List.push_back(5);
}

void UI_OpenChest::OnClick_Open_Btn() {
    ShowObject(m_Chest_Obj_1, false);
    ShowObject(m_Chest_Obj_2, false);
    engine::GameObject* propItem = Item(m_Item_List_Obj, kPropItem);
    if (m_Prop_List.empty()) {
        if (propItem) propItem->SetActive(false);
    } else {
        if (propItem) propItem->SetActive(true);
        propID = engine::Random::Pick(m_Prop_List);
        propNum = engine::Random::Range(StaticData::openChest_MinPropNum, StaticData::openChest_MaxPropNum);
        engine::GameObject* image = propItem ? propItem->GetChild(kItemImage) : nullptr;
        auto* img = image ? image->GetComponent<engine::Image>() : nullptr;
        Qel_Game* game = Qel_Game::instance;
        if (img && game && propID < static_cast<int>(game->m_Prop_Sprites.size()))
            img->SetSprite(game->m_Prop_Sprites[static_cast<std::size_t>(propID)]);
        SetItemLabel(propItem, propNum);
    }
    goldNum = engine::Random::Range(StaticData::openChest_MinGoldNum, StaticData::openChest_MaxGoldNum);
    SetItemLabel(Item(m_Item_List_Obj, kGoldItem), goldNum);
    ShowObject(m_Item_List_Obj, true);
    ShowObject(m_Open_Btn_Obj, false);
    ShowObject(m_Claim_Btn_Obj, true);
}

void UI_OpenChest::OnClick_Claim_Btn() {
    // The button stays on screen through the closing animation; a second press must not claim
    // the chest again.
    if (!m_Claim_Btn_Obj || !m_Claim_Btn_Obj->activeSelf()) return;
    ShowObject(m_Claim_Btn_Obj, false);
    if (GameAdvert::instance)
        GameAdvert::instance->IsShowInterstitial(StaticData::AD_CloseChest, "CloseChest");
    UIManager::CloseUI(gameObject(), true);
    if (!m_Prop_List.empty()) AddProp(propID, propNum);
    if (type == 1) {
        UserData::SetStar(UserData::GetStar() - StaticData::starChestTarget);
        if (UI_Main::instance) UI_Main::instance->OnInit_StarChest();
    } else {
        UserData::SetIsDrawLevelChest(UserData::GetDrawLevelChestNum(), 1);
        if (UI_Main::instance) UI_Main::instance->OnInit_LevelChest();
    }
    engine::GameObject* gold = Item(m_Item_List_Obj, kGoldItem);
    if (Qel_Game::instance && gold) Qel_Game::instance->OnAddAwardAnim(0, goldNum, gold->position());
}
