/*
 * Sells a pack of one prop kind for gold, and offers gold for a rewarded video up to a limited
 * number of views. Init must run for each offer: it pauses the game, remembers the state it found,
 * and sets the kind, amount and price that the buy button later uses. Buying and the close button
 * both end in OnClose, which also closes the top bar and resumes the game in the remembered state.
 * Watching a video leaves the panel open, so the player can go on to buy.
 */
#include "screens/UI_BuyProp.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Top.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <string>

namespace {

// How long the video button stays hidden after Init.
constexpr float kAddGoldRevealSeconds = 0.5f;
constexpr int kGoldType = 0;

struct PropOffer {
    int num;
    int price;
};

// The pack and its price by prop kind; 2 to 5, anything else is offered as a hint.
PropOffer OfferOf(int type) {
    switch (type) {
    case 3:
        return {StaticData::buyNum_CoolTime, StaticData::buyPrice_CoolTime};
    case 4:
        return {StaticData::buyNum_Magnet, StaticData::buyPrice_Magnet};
    case 5:
        return {StaticData::buyNum_AddLevelTime, StaticData::buyPrice_AddLevelTime};
    default:
        return {StaticData::buyNum_Hint, StaticData::buyPrice_Hint};
    }
}

} // namespace

void UI_BuyProp::Reflect(engine::Fields<UI_BuyProp>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_BuyProp::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_BuyProp::m_UI_Obj)
        .Add("m_Prop_Img", &UI_BuyProp::m_Prop_Img)
        .Add("m_AddPropNum_Text", &UI_BuyProp::m_AddPropNum_Text)
        .Add("m_Close_Btn_Obj", &UI_BuyProp::m_Close_Btn_Obj)
        .Add("m_Buy_Btn_Obj", &UI_BuyProp::m_Buy_Btn_Obj)
        .Add("m_BuyPrice_Text", &UI_BuyProp::m_BuyPrice_Text)
        .Add("m_AddGold_Btn_Obj", &UI_BuyProp::m_AddGold_Btn_Obj)
        .Add("m_LookADNum_Text", &UI_BuyProp::m_LookADNum_Text)
        .Add("m_AddGoldNum_Text", &UI_BuyProp::m_AddGoldNum_Text);
}

void UI_BuyProp::Awake() {
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
    PanelTools::Bind(m_Buy_Btn_Obj, [this] { OnClick_Buy_Btn(); });
    PanelTools::Bind(m_AddGold_Btn_Obj, [this] { OnClick_AddGold_Btn(); });
}

void UI_BuyProp::OpenPanel() {
    PlayAnimations(false);
    UIParent::OpenPanel();
}

void UI_BuyProp::ClosePanel(bool isAnim) {
    if (m_AddGold_Btn_Obj) m_AddGold_Btn_Obj->SetActive(false);
    PlayAnimations(true);
    UIParent::ClosePanel(isAnim);
}

void UI_BuyProp::PlayAnimations(bool reverse) {
    PanelTools::PlayEase(m_Panel_Obj, reverse);
    PanelTools::PlayEase(m_UI_Obj, reverse);
}

void UI_BuyProp::Init(int type, std::function<void()> _action) {
    if (Qel_Game* game = Qel_Game::instance) {
        // The state is read before the pause call, because OnClose needs the one from before the
        // pause to resume into.
        foundState = game->gameState;
        game->OnGame_Pause();
    }
    action = std::move(_action);
    buyType = type;
    PropOffer offer = OfferOf(type);
    buyNum = offer.num;
    buyPrice = offer.price;
    Qel_Game* game = Qel_Game::instance;
    // A kind outside the sprite list leaves the picture as it was, while OfferOf still gives it
    // the hint's pack and price.
    if (m_Prop_Img && game && type >= 0 && type < static_cast<int>(game->m_Prop_Sprites.size()))
        m_Prop_Img->SetSprite(game->m_Prop_Sprites[type]);
    if (m_BuyPrice_Text) m_BuyPrice_Text->SetText(std::to_string(buyPrice));
    if (m_AddPropNum_Text) m_AddPropNum_Text->SetText("+" + std::to_string(buyNum));
    OnInit_AddGold_Btn();
    StartCoroutine(IShowAddGold_Btn());
}

// Hides the button, then shows it after the delay. The view count is read after the wait, so the
// button appears only if views are left at that moment.
engine::Task UI_BuyProp::IShowAddGold_Btn() {
    if (m_AddGold_Btn_Obj) m_AddGold_Btn_Obj->SetActive(false);
    co_await engine::WaitForSeconds{kAddGoldRevealSeconds};
    if (m_AddGold_Btn_Obj && UserData::GetFreeDrawGoldNum() < StaticData::addGold_LookADNum)
        m_AddGold_Btn_Obj->SetActive(true);
}

// Shows the views left: with a limit of 5 and 2 watched, the label reads 3. It can hide the button
// at the limit but never shows it; that is left to the delayed reveal.
void UI_BuyProp::OnInit_AddGold_Btn() {
    if (m_AddGoldNum_Text) m_AddGoldNum_Text->SetText("+" + std::to_string(StaticData::lookAD_AddGoldNum));
    int watched = UserData::GetFreeDrawGoldNum();
    if (m_LookADNum_Text) m_LookADNum_Text->SetText(std::to_string(StaticData::addGold_LookADNum - watched));
    if (m_AddGold_Btn_Obj && watched >= StaticData::addGold_LookADNum) m_AddGold_Btn_Obj->SetActive(false);
}

void UI_BuyProp::OnClick_Buy_Btn() {
    // Gold is taken first, and the pack is handed out only if that succeeds. Otherwise the panel
    // stays open and the game stays paused.
    if (!UI_Top::instance || !UI_Top::instance->OnSubGold(buyPrice)) return;
    if (Qel_Game::instance && m_Prop_Img)
        Qel_Game::instance->OnAddAwardAnim(buyType, buyNum, m_Prop_Img->gameObject()->position());
    OnClose();
}

void UI_BuyProp::OnClick_AddGold_Btn() {
    if (!GameAdvert::instance) return;
    // The handle lets the callback find out that the panel was destroyed while the video ran.
    engine::Handle<UI_BuyProp> self = this;
    GameAdvert::instance->ShowRequestRewardBasedVideo("BuyProp_AddGold", [self] {
        if (self) self->OnAddGold();
    });
}

void UI_BuyProp::OnAddGold() {
    // The count goes up before the refresh, so the label already includes this view. After the
    // last allowed view the refresh hides the button, but the object still exists and its position
    // still serves as the animation's start.
    UserData::SetFreeDrawGoldNum(UserData::GetFreeDrawGoldNum() + 1);
    OnInit_AddGold_Btn();
    if (Qel_Game::instance && m_AddGold_Btn_Obj)
        Qel_Game::instance->OnAddAwardAnim(kGoldType, StaticData::lookAD_AddGoldNum,
                                           m_AddGold_Btn_Obj->position());
}

void UI_BuyProp::OnClick_Close_Btn() {
    OnClose();
}

// The bar is closed here, after any purchase, because OnClick_Buy_Btn needs it to take the gold.
void UI_BuyProp::OnClose() {
    UIManager::CloseUIByID(UIID::UI_Top);
    UIManager::CloseUI(gameObject(), true);
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Resume(foundState);
}
