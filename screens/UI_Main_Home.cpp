/*
 * Builds the home screen and carries the player from it into a level. Init ends what is left of
 * the former level, resets the stage, and refreshes the level strip, chests and shop button. A
 * press on start pays the power and runs IOnClick_StartGame_Btn, which swaps the home widgets for
 * the play ones and stops at the goal list with play paused. Closing that list runs
 * IOnClick_CloseFind_Btn, which sets up the camera, guide and props and lets play go on. The game
 * state guards these steps: a start is accepted only in Main.
 */
#include "analytics/StatisticData.h"
#include "core/StageCache.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/WidgetTweens.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/WaitForResume.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Main_LevelItem.h"
#include "screens/UI_OpenChest.h"
#include "screens/UI_Top.h"
#include "ui/AddItem_Anim.h"
#include "ui/AddStar_Anim_2.h"
#include "ui/PanelTools.h"
#include "ui/Scale_Anim.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kCoverSeconds = 1;
constexpr float kBackgroundFadeSeconds = 0.5f;
// The slot's resting place during play, the counterpart of the raised pose that OnInit_FindList
// gives it for the goal list.
constexpr engine::Vec3 kSlotPlayPos{0, -0.13f, 0};
constexpr float kSlotMoveSeconds = 0.5f;
// Longer than the move and the camera wait, both half a second, so the slots may still be
// shrinking when play begins.
constexpr float kSlotScaleSeconds = 1;
constexpr float kCameraSettleSeconds = 0.5f;
constexpr int kWideLevelType = 3;
constexpr float kMapScrollStart = 0.5f;
// Chest buttons: children 1 and 2 are the progress bar and its label, child 3 the open sign.
constexpr int kChestBar = 1;
constexpr int kChestLabel = 2;
constexpr int kChestOpenSign = 3;

// An empty handle is passed over, so callers can switch optional widgets without testing each one.
void SetShown(const engine::Handle<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// A missing button and a missing child are both passed over.
void SetChildShown(const engine::Handle<engine::GameObject>& obj, int child, bool shown) {
    if (engine::GameObject* c = obj ? obj->GetChild(child) : nullptr) c->SetActive(shown);
}

// The progress bar, its label and the open sign of a chest button, and its pulse while ready.
void ShowChest(const engine::Handle<engine::GameObject>& button, engine::Slider* bar, engine::Text* label,
               bool ready, int value, int target) {
    SetChildShown(button, kChestBar, !ready);
    SetChildShown(button, kChestLabel, !ready);
    SetChildShown(button, kChestOpenSign, ready);
    if (!ready) {
        if (bar) {
            // The range is set before the value, so the value is applied against the new target. A
            // level of 7 with a target of 10 fills the bar to 7 and labels it "7 / 10".
            bar->SetRange(bar->minValue(), static_cast<float>(target));
            bar->SetValue(static_cast<float>(value));
        }
        if (label) label->SetText(std::to_string(value) + " / " + std::to_string(target));
    }
    auto* pulse = button ? button->GetComponent<Scale_Anim>() : nullptr;
    // When the pulse is already in the wanted state nothing is touched, so a refresh does not
    // disturb one that is running.
    if (!pulse || pulse->enabled() == ready) return;
    pulse->SetEnabled(ready);
    // A pulse stopped halfway would leave the button enlarged.
    if (!ready) button->SetLocalScale({1, 1, 1});
}

// Null while there is no config or it has no stage cache; the caller has to test for it.
StageCache* Stage() {
    UI_Config* config = UI_Config::Instance();
    return config ? config->stageCache.get() : nullptr;
}

// A panel a level left open closes with it; one already closing is on its way out.
void CloseLevelPanel(UIID id) {
    engine::GameObject* obj = UIManager::GetUi(id);
    const UIParent* panel = obj && obj->activeInHierarchy() ? obj->GetComponent<UIParent>() : nullptr;
    if (panel && !panel->IsClosing()) UIManager::CloseUI(obj, false);
}

} // namespace

void UI_Main::Awake() {
    instance = this;
    // The bar's listener and the button handlers below capture this raw pointer, so they must not
    // be called once this object is gone.
    if (m_Map_Scrollbar)
        m_Map_Scrollbar->onValueChanged.AddListener([this](float v) { OnClick_MapScrollbar(v); });
    // Takes a member function pointer, so that each button below is tied to its handler in one
    // line.
    auto bind = [this](const engine::Handle<engine::GameObject>& obj, void (UI_Main::*handler)()) {
        PanelTools::Bind(obj, [this, handler] { (this->*handler)(); });
    };
    bind(m_StartGame_Btn_Obj, &UI_Main::OnClick_StartGame_Btn);
    bind(m_LevelChest_Btn_Obj, &UI_Main::OnClick_LevelChest_Btn);
    bind(m_StarChest_Btn_Obj, &UI_Main::OnClick_StarChest_Btn);
    bind(m_Shop_Btn_Obj, &UI_Main::OnClick_Shop_Btn);
    bind(m_Pause_Btn_Obj, &UI_Main::OnClick_Pause_Btn);
    bind(m_CloseFind_Btn_Obj, &UI_Main::OnClick_CloseFind_Btn);
    bind(m_Hint_Btn_Obj, &UI_Main::OnClick_Hint_Btn);
    bind(m_CoolTime_Btn_Obj, &UI_Main::OnClick_CoolTime_Btn);
    bind(m_Magnet_Btn_Obj, &UI_Main::OnClick_Magnet_Btn);
    bind(m_AddLevelTime_Btn_Obj, &UI_Main::OnClick_AddLevelTime_Btn);
    SetShown(m_PromptDeleteAll_Obj, StaticData::deleteall == 1);
}

void UI_Main::OpenPanel() {
    // The contents are rebuilt before the base class opens the panel, so it does not open on the
    // state of the last level.
    Init();
    UIParent::OpenPanel();
}

void UI_Main::Init() {
    // Stopping the old level comes first: a pending sequence of it, such as a delayed win test,
    // could otherwise act on the state set up below.
    OnStop_Level();
    OnStop_Flights();
    for (UIID id : {UIID::UI_Pause, UIID::UI_BuyProp, UIID::UI_Relive})
        CloseLevelPanel(id);
    Qel_Game* game = Qel_Game::instance;
    // OnClick_StartGame_Btn refuses a press in any other state.
    if (game) game->gameState = GameState::Main;
    UIManager::OpenUI(UIID::UI_Top, UIID::UI_None);

    SetShown(m_Hand_Obj_1, false);
    SetShown(m_Hand_Obj_2, false);
    // Guide hand 3 is shown at the guide level; a level left before its bar moved leaves it up.
    SetShown(m_Hand_Obj_3, false);
    SetShown(m_Hand_Obj_4, false);
    // The level start tweens this image's alpha towards 0 and hides the object, so both are put
    // back here.
    if (m_BG_Obj) {
        m_BG_Obj->SetActive(true);
        engine::Color c = m_BG_Color;
        c.a = 1;
        if (auto* image = m_BG_Obj->GetComponent<engine::Image>()) image->SetColor(c);
    }
    SetShown(m_Panel_Obj, false);

    SetShown(m_LevelList_Obj, true);
    SetShown(m_StartGame_Btn_Obj, true);
    SetShown(m_Star_Obj, false);
    SetShown(m_Skip_Btn_Obj, false);
    SetShown(m_Pause_Btn_Obj, false);

    // The stage cache is reset before game->Init, so that the reset cannot disturb what Init sets
    // up.
    if (StageCache* stage = Stage()) stage->reset();
    if (game) game->Init();
    OnInit_LevelList();

    if (m_Map_Scrollbar) m_Map_Scrollbar->gameObject()->SetActive(false);
    HideGoalList();
    SetShown(m_CloseFind_Btn_Obj, false);
    SetShown(m_Top_Obj, false);
    SetShown(m_BottomBtnList_Obj, false);

    OnInit_LevelChest();
    OnInit_StarChest();
    OnInit_Btn();
}

void UI_Main::OnStop_Flights() {
    // Stars of a level left behind must not land on the next one's tally; the icons that only
    // show a gain already granted go with them.
    AddStar_Anim_2::DestroyAll(gameObject());
    for (const auto& child : gameObject()->children()) {
        auto* item = child->GetComponent<AddItem_Anim>();
        // Only icons of type -1 without an action are removed. One that carries an action is left
        // to finish, since destroying it would lose the callback.
        if (!item || item->type != -1 || item->action) continue;
        // Tweens are killed before their object goes, so none is left working on a destroyed icon.
        engine::TweenManager::Current().Kill(child.get());
        engine::Destroy(child.get());
    }
}

void UI_Main::HideGoalList() {
    SetShown(m_FindInfo_Obj, false);
    SetShown(m_Find_List_Tra, false);
    // The slots are switched off one by one as well as the list; OnInit_FindList switches on again
    // those that the level uses.
    for (const auto& slot : m_Find_Tra)
        SetShown(slot, false);
}

void UI_Main::OnInit_LevelList() {
    if (!m_LevelList_Obj) return;
    m_LevelList_Obj->SetActive(true);
    int level = UserData::GetRecentLevel();
    for (int i = 0; i < m_LevelList_Obj->childCount(); ++i) {
        engine::GameObject* entry = m_LevelList_Obj->GetChild(i);
        entry->SetActive(true);
        // An entry gets its own index and the current level.
        if (auto* item = entry->GetComponent<UI_Main_LevelItem>()) item->Init(i, level);
    }
}

void UI_Main::OnInit_LevelChest() {
    if (!m_LevelChest_Btn_Obj) return;
    int level = UserData::GetRecentLevel();
    if (level < StaticData::unlockLevel_LevelChest) {
        m_LevelChest_Btn_Obj->SetActive(false);
        return;
    }
    m_LevelChest_Btn_Obj->SetActive(true);
    int drawn = UserData::GetDrawLevelChestNum();
    // The target grows with each chest drawn. If levelChestTarget were 10, a player with two
    // chests drawn would need level 30: level 27 shows "27 / 30", and level 30 makes the chest
    // ready.
    int target = (drawn + 1) * StaticData::levelChestTarget;
    // The flag is kept for OnClick_LevelChest_Btn, which opens the chest by it without working out
    // the target again.
    isDraw_LevelChest = !UserData::IsDrawLevelChest(drawn) && level >= target;
    ShowChest(m_LevelChest_Btn_Obj, m_LevelChest_Slider.Get(), m_LevelChest_Progress_Text.Get(),
              isDraw_LevelChest, level, target);
}

void UI_Main::OnInit_StarChest() {
    if (!m_StarChest_Btn_Obj) return;
    if (UserData::GetRecentLevel() < StaticData::unlockLevel_StarChest) {
        m_StarChest_Btn_Obj->SetActive(false);
        return;
    }
    m_StarChest_Btn_Obj->SetActive(true);
    int stars = UserData::GetStar();
    // Unlike the level chest, the target here is fixed and is compared with the stars the player
    // holds now.
    isDraw_StarChest = stars >= StaticData::starChestTarget;
    ShowChest(m_StarChest_Btn_Obj, m_StarChest_Slider.Get(), m_StarChest_Progress_Text.Get(),
              isDraw_StarChest, stars, StaticData::starChestTarget);
}

void UI_Main::OnInit_Btn() {
    if (!m_Shop_Btn_Obj) return;
    // The tuning table's 1 switches the shop off.
    if (StaticData::isOpen_Shop == 1) {
        m_Shop_Btn_Obj->SetActive(false);
        return;
    }
    m_Shop_Btn_Obj->SetActive(true);
    SetChildShown(m_Shop_Btn_Obj, 0, false);
    SetChildShown(m_Shop_Btn_Obj, 1, true);
    // The badge needs free gold draws left for the player and then a random draw above 50, so it
    // appears on roughly half of the refreshes. Once the draws are used up, no random number is
    // taken.
    bool badge =
        UserData::GetFreeDrawGoldNum() < StaticData::addGold_LookADNum && engine::Random::Range(0, 100) > 50;
    SetChildShown(m_Shop_Btn_Obj, 2, badge);
}

void UI_Main::OnClick_StartGame_Btn() {
    // Only the home screen starts a level: a second press while the start runs spends nothing.
    Qel_Game* game = Qel_Game::instance;
    if (!game || game->gameState != GameState::Main) return;
    // This is the one check that spends something, so it stands last; when it fails, the level
    // does not start.
    if (!UI_Top::instance || !UI_Top::instance->OnSubPower(StaticData::levelExpendPower)) return;
    StartCoroutine(IOnClick_StartGame_Btn());
}

// Runs in two halves around a one-second wait. The first locks play, reports the start and starts
// the game; the second replaces the home widgets with those of play and loads the clock, tries and
// goal slots. It leaves the game paused behind the goal list, and IOnClick_CloseFind_Btn takes
// over from there.
engine::Task UI_Main::IOnClick_StartGame_Btn() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) co_return;
    int level = UserData::GetRecentLevel();
    // This panel stays up across the wait and is hidden near the end, after the widgets have been
    // exchanged.
    SetShown(m_Panel_Obj, true);
    // Picking and camera movement stay locked from here until IOnClick_CloseFind_Btn sets isStart
    // and isCameraMove to true.
    isStart = false;
    isCoolTime = false;
    game->isCameraMove = false;
    // Leaving Main is also what makes OnClick_StartGame_Btn turn down a second press.
    game->gameState = GameState::Pause;

    StatisticData::OnStatistic_LevelStart(level);
    StatisticData::OnStatistic_FirstGame("ClickStart", level);
    UIManager::CloseUIByID(UIID::UI_Top);
    // The icon flies from the power display to the start button to show the cost. The top panel
    // has just been closed, so its instance and power object are tested before their position is
    // read.
    if (UI_Top::instance && UI_Top::instance->m_Power_Obj && m_StartGame_Btn_Obj)
        AddItem_Anim::Fly(game->m_AddPower_Obj, UI_Top::instance->m_Power_Obj->position(),
                          m_StartGame_Btn_Obj->position(), gameObject());
    game->OnGame_Start();

    co_await engine::WaitForSeconds{kCoverSeconds};
    if (auto* bg = m_BG_Obj ? m_BG_Obj->GetComponent<engine::Image>() : nullptr)
        engine::TweenAlpha(bg, 0, kBackgroundFadeSeconds);
    SetShown(m_LevelList_Obj, false);
    SetShown(m_StartGame_Btn_Obj, false);
    SetShown(m_Pause_Btn_Obj, true);
    SetShown(m_Star_Obj, true);
    if (m_CurLevel_Text)
        m_CurLevel_Text->SetText(UI_Config::GetTxt("txt_level") + " " + std::to_string(level));
    OnInit_Star();

    SetShown(m_LevelChest_Btn_Obj, false);
    SetShown(m_StarChest_Btn_Obj, false);
    SetShown(m_Shop_Btn_Obj, false);
    SetShown(m_CoolTime_Obj, false);
    HideGoalList();
    SetShown(m_Top_Obj, false);
    // A restart comes here from play: the prop row and the guide return after the goal list.
    SetShown(m_BottomBtnList_Obj, false);
    SetShown(m_Hand_Obj_1, false);
    SetShown(m_Hand_Obj_2, false);
    SetShown(m_Hand_Obj_3, false);
    SetShown(m_Hand_Obj_4, false);
    if (m_Tries_Text) m_Tries_Text->gameObject()->SetActive(false);

    // The clock and the tries start from the game's values for this level, read after OnGame_Start
    // and the wait.
    curLevelTime = static_cast<float>(game->levelTime);
    if (m_LevelTime_Text) m_LevelTime_Text->SetText(UI_Config::GetTimeText_Hour(curLevelTime));
    curTriesNum = game->triesNum;
    SetTriesText();
    // Must come after HideGoalList above, which would switch the freshly filled slots off again.
    OnInit_FindList();
    SetShown(m_BG_Obj, false);
    SetShown(m_Panel_Obj, false);
    OnShow_CloseFind_Btn();
}

// The clock is hidden through its parent, so whatever shares that parent goes with it, while the
// level label is switched by itself.
void UI_Main::CoverHeader(bool covered) {
    if (m_LevelTime_Text && m_LevelTime_Text->gameObject()->parent())
        m_LevelTime_Text->gameObject()->parent()->SetActive(!covered);
    if (m_CurLevel_Text) m_CurLevel_Text->gameObject()->SetActive(!covered);
}

void UI_Main::SetTriesText() {
    if (m_Tries_Text) m_Tries_Text->SetText("TRIES:" + std::to_string(curTriesNum));
}

void UI_Main::OnShow_CloseFind_Btn() {
    // The level stands paused while the goals are read; closing the list ends this through
    // OnGame_Continue.
    if (Qel_Game::instance) Qel_Game::instance->gameState = GameState::Pause;
    SetShown(m_CloseFind_Btn_Obj, true);
}

void UI_Main::OnClick_CloseFind_Btn() {
    StartCoroutine(IOnClick_CloseFind_Btn());
}

// Shrinks the goal slots into their play position, waits for the camera, then unlocks play.
// Camera, scroll bar, guide and prop row are set up only while curProblemNum is 0; for a later
// problem they stay as they are.
engine::Task UI_Main::IOnClick_CloseFind_Btn() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) co_return;
    SetShown(m_CloseFind_Btn_Obj, false);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (const auto& slot : m_Find_Tra) {
        if (!slot) continue;
        tweens.LocalMove(slot.Get(), kSlotPlayPos, kSlotMoveSeconds);
        tweens.Scale(slot.Get(), 1.0f, kSlotScaleSeconds);
    }
    if (game->curProblemNum == 0) {
        game->OnStartGame_Camera();
        if (m_Map_Scrollbar) {
            bool wide = game->levelType == kWideLevelType;
            // The bar has to be settled before OnShow_NoviceGuide runs below: the guide shows hand
            // 3 only if the bar is active, and a later change of its value would hide the hand
            // again through OnClick_MapScrollbar.
            m_Map_Scrollbar->gameObject()->SetActive(wide);
            if (wide) m_Map_Scrollbar->SetValue(kMapScrollStart);
        }
    }

    co_await engine::WaitForSeconds{kCameraSettleSeconds};
    // A pause opened during the camera wait holds back everything below, so play does not start
    // behind the pause panel.
    co_await WaitForResume{};
    if (game->curProblemNum == 0) {
        OnShow_NoviceGuide();
        SetShown(m_Top_Obj, true);
        SetShown(m_BottomBtnList_Obj, true);
        OnInit_Hint_Btn();
        OnInit_CoolTime_Btn();
        OnInit_Magnet_Btn();
        OnInit_AddLevelTime_Btn();
    }
    // Lifts the locks that IOnClick_StartGame_Btn set, before the game is told to continue.
    isStart = true;
    game->isCameraMove = true;
    game->OnGame_Continue();
    StatisticData::OnStatistic_FirstGame("GamePlaying", UserData::GetRecentLevel());
}

void UI_Main::OnClick_LevelChest_Btn() {
    // A press on a chest that is not ready does nothing.
    if (isDraw_LevelChest) OpenChest(0);
}

void UI_Main::OnClick_StarChest_Btn() {
    if (isDraw_StarChest) OpenChest(1);
}

// Type 0 is the level chest and 1 the star chest. The panel is opened first and then told which
// chest it shows.
void UI_Main::OpenChest(int type) {
    engine::GameObject* panel = UIManager::OpenUI(UIID::UI_OpenChest, UIID::UI_None);
    if (auto* chest = panel ? panel->GetComponent<UI_OpenChest>() : nullptr) chest->Init(type);
}

void UI_Main::OnClick_Shop_Btn() {
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
}

void UI_Main::OnClick_NoADs_Btn() {
    UIManager::OpenUI(UIID::UI_NoADs, UIID::UI_None);
}

void UI_Main::OnClick_Pause_Btn() {
    // A level that has ended is past pausing: its win or revive is on its way.
    Qel_Game* game = Qel_Game::instance;
    // The Pause state is let through, so the pause panel can also be opened while the goal list
    // holds the level.
    if (!game || game->gameState == GameState::Result || game->gameState == GameState::Main) return;
    UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
}
