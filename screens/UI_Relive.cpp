/*
 * Offers a lost level more time for gold or for a video, extra gold for a video, or giving up.
 * Init fills the panel on each opening, and Update keeps the picture of the gold button in step
 * with the player's gold. The paid revive acts at the press, while both video offers act only in
 * their reward callbacks. Both kinds of revive tell the game first and then close the panel
 * through OnClose, which also closes the top bar.
 */
#include "screens/UI_Relive.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "engine/widgets/Image.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Top.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <string>

void UI_Relive::Reflect(engine::Fields<UI_Relive>& f) {
    f.Inherit<UIParent>()
        .Add("m_Close_Btn_Obj", &UI_Relive::m_Close_Btn_Obj)
        .Add("m_AddGameTime_Text", &UI_Relive::m_AddGameTime_Text)
        .Add("m_Relive_Btn_Obj", &UI_Relive::m_Relive_Btn_Obj)
        .Add("m_RelivePrice_Text", &UI_Relive::m_RelivePrice_Text)
        .Add("m_FreeRelive_Btn_Obj", &UI_Relive::m_FreeRelive_Btn_Obj)
        .Add("m_AddGold_Btn_Obj", &UI_Relive::m_AddGold_Btn_Obj)
        .Add("m_AddGoldNum_Text", &UI_Relive::m_AddGoldNum_Text)
        .Add("m_LookNum_Text", &UI_Relive::m_LookNum_Text)
        .Add("m_Relive_Sprites", &UI_Relive::m_Relive_Sprites);
}

UI_Relive::~UI_Relive() {
    // An older panel that is destroyed late must not clear the pointer of a newer one.
    if (instance == this) instance = nullptr;
}

void UI_Relive::Awake() {
    instance = this;
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
    PanelTools::Bind(m_Relive_Btn_Obj, [this] { OnClick_Relive_Btn(); });
    PanelTools::Bind(m_FreeRelive_Btn_Obj, [this] { OnClick_FreeRelive_Btn(); });
    PanelTools::Bind(m_AddGold_Btn_Obj, [this] { OnClick_AddGold_Btn(); });
}

void UI_Relive::OpenPanel() {
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_OpenReliveVar, "");
    // Filled before the base class opens the panel, so it opens with current counts and prices.
    Init();
    UIParent::OpenPanel();
}

void UI_Relive::ClosePanel(bool isAnim) {
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_CloseReliveVar, "");
    UIParent::ClosePanel(isAnim);
}

void UI_Relive::Init() {
    PanelTools::SetShown(m_Relive_Btn_Obj, true);
    PanelTools::SetShown(m_FreeRelive_Btn_Obj, UserData::GetFreeRelive() > 0);
    OnInit_AddGold();
    OnShow_Open();
    ShowReliveCost();
}

void UI_Relive::OnShow_Open() {
    if (m_AddGameTime_Text) m_AddGameTime_Text->SetText("+" + std::to_string(StaticData::reliveAddGameTime));
    if (m_RelivePrice_Text) m_RelivePrice_Text->SetText(std::to_string(StaticData::relivePrice));
    PanelTools::SetShown(m_Close_Btn_Obj, true);
}

void UI_Relive::ShowReliveCost() {
    auto* image = m_Relive_Btn_Obj ? m_Relive_Btn_Obj->GetComponent<engine::Image>() : nullptr;
    // Exactly the price is enough: at a price of 100, 100 gold gives picture 0 and 99 gives
    // picture 1.
    std::size_t index = UserData::GetGold() < StaticData::relivePrice ? 1 : 0;
    // This runs on every update, so the sprite is set only when it differs from the one shown.
    if (image && index < m_Relive_Sprites.size() && image->sprite() != m_Relive_Sprites[index])
        image->SetSprite(m_Relive_Sprites[index]);
}

void UI_Relive::OnInit_AddGold() {
    // Counts the gold videos already rewarded. With a limit of 5 and 2 given, the label shows 3;
    // at 5 the button is hidden and the labels are left as they were.
    int given = UserData::GetFreeDrawGoldNum();
    bool left = given < StaticData::addGold_LookADNum;
    PanelTools::SetShown(m_AddGold_Btn_Obj, left);
    if (!left) return;
    if (m_AddGoldNum_Text) m_AddGoldNum_Text->SetText("+" + std::to_string(StaticData::lookAD_AddGoldNum));
    if (m_LookNum_Text) m_LookNum_Text->SetText(std::to_string(StaticData::addGold_LookADNum - given));
}

void UI_Relive::OnClick_Relive_Btn() {
    // Without the gold the prompt shows over the panel, which stays.
    if (!UI_Top::instance || !UI_Top::instance->OnSubGold(StaticData::relivePrice)) return;
    // Reached only when OnSubGold has reported success, so the price is settled before the level
    // goes on.
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Relive();
    OnClose();
}

void UI_Relive::OnClick_FreeRelive_Btn() {
    if (!GameAdvert::instance) return;
    // The panel may be gone by the time the video ends, so the callback holds a handle and tests
    // it before use.
    engine::Handle<UI_Relive> self = this;
    GameAdvert::instance->ShowRequestRewardBasedVideo("Relive_ADs", [self] {
        if (self) self->OnFreeRelive();
    });
}

void UI_Relive::OnFreeRelive() {
    // The free revive is used up here, in the reward callback, and not at the press, so a video
    // that gives no reward costs none.
    UserData::SetFreeRelive(UserData::GetFreeRelive() - 1);
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Relive();
    OnClose();
}

void UI_Relive::OnClick_AddGold_Btn() {
    if (!GameAdvert::instance) return;
    engine::Handle<UI_Relive> self = this;
    GameAdvert::instance->ShowRequestRewardBasedVideo("Relive_AddGold", [self] {
        if (self) self->OnAddGold();
    });
}

void UI_Relive::OnAddGold() {
    if (Qel_Game::instance && m_AddGold_Btn_Obj)
        Qel_Game::instance->OnAddAwardAnim(0, StaticData::lookAD_AddGoldNum, m_AddGold_Btn_Obj->position());
    // Counted before the refresh below, which reads this number to update the label or hide the
    // button.
    UserData::SetFreeDrawGoldNum(UserData::GetFreeDrawGoldNum() + 1);
    OnInit_AddGold();
}

void UI_Relive::OnClick_Close_Btn() {
    // The revive panel and the top bar are closed first, and only then does the fail panel open.
    OnClose();
    UIManager::OpenUI(UIID::UI_Fail, UIID::UI_None);
}

void UI_Relive::OnClose() {
    UIManager::CloseUI(gameObject(), true);
    UIManager::CloseUIByID(UIID::UI_Top);
}
