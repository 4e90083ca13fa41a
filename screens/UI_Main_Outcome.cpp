#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/Qel_GameSound.h"
#include "core/StageCache.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/UI_Play_Find_Item.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/AddItem_Anim.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <string>

namespace {

// Every this many seconds of running clock the in-play advertising counter is fed.
constexpr float kPlayAdvertInterval = 2;
constexpr float kReliveFlightSeconds = 0.5f;
constexpr float kWinCueSeconds = 1.6f;
constexpr float kTimeUpCueSeconds = 1.2f;

using PanelTools::SetShown;

// A cue shows over the play screen, which the screen manager keeps above its earlier siblings.
void ShowCue(const engine::Handle<engine::GameObject>& cue) {
    if (!cue) return;
    // Raising the parent lifts the whole group of cues over its siblings; a cue without a parent
    // is simply shown.
    if (engine::GameObject* cues = cue->parent()) cues->SetAsLastSibling();
    cue->SetActive(true);
}

// Null while there is no config, so callers test the result before they use it.
StageCache* Stage() {
    UI_Config* config = UI_Config::Instance();
    return config ? config->stageCache.get() : nullptr;
}

bool Playing() {
    return Qel_Game::instance && Qel_Game::instance->gameState == GameState::Playing;
}

} // namespace

void UI_Main::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    OnUpdate_LevelTime(dt);
    OnUpdate_CoolTime(dt);
}

void UI_Main::OnUpdate_LevelTime(float dt) {
    // The dig guide holds the clock, as the guide panel does, until the player touches the field.
    if (!Playing() || !isStart || isCoolTime || IsDigGuideShown()) return;
    curLevelTime -= dt;
    if (StageCache* stage = Stage()) stage->SubTime(dt);
    if (curLevelTime <= 0) {
        // The clock never shows a negative time.
        curLevelTime = 0;
        Qel_Game::instance->OnGame_Fail();
    }
    if (m_LevelTime_Text) m_LevelTime_Text->SetText(UI_Config::GetTimeText_Hour(curLevelTime));
    if (playVarTime >= kPlayAdvertInterval) {
        playVarTime = 0;
        if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial_3(StaticData::AD_PlayVar * 2, "");
    } else {
        playVarTime += dt;
    }
}

void UI_Main::OnUpdate_CoolTime(float dt) {
    if (!Playing() || !isStart || !isCoolTime) return;
    // The step that takes coolTime to zero or below still returns here, and the next one ends the
    // freeze. OnUpdate_LevelTime has already run by then, so the level clock moves again one step
    // later.
    if (coolTime > 0) {
        coolTime -= dt;
        return;
    }
    coolTime = 0;
    isCoolTime = false;
    if (m_CoolTime_Obj) m_CoolTime_Obj->SetActive(false);
}

void UI_Main::OnGame_Win() {
    int level = UserData::GetRecentLevel();
    StatisticData::OnStatistic_LevelWin(level);
    UserData::AddPower(StaticData::passLevelAddPower);
    UserData::SetRecentLevel(level + 1);
    if (m_Skip_Btn_Obj) m_Skip_Btn_Obj->SetActive(false);
    createStarSum = static_cast<int>(curLevelTime / 10) + 1;
    if (StageCache* stage = Stage()) {
        stage->star += createStarSum;
        // Stored with the level's advance, in the same commit: a quit during the celebration
        // keeps them, and the win panel only shows them.
        UserData::AddStar(stage->star);
    }
    OnInit_Star();
    curLevelTime = 0;
    if (m_LevelTime_Text) m_LevelTime_Text->SetText(UI_Config::GetTimeText_Minute(0));
    HideGoalList();
    StartCoroutine(IOnShow_Win());
}

engine::Task UI_Main::IOnShow_Win() {
    ShowCue(m_WinCue_Obj);
    UI_Config::PlaySound("Sounds/Win", gameObject(), 1);
    co_await engine::WaitForSeconds{kWinCueSeconds};
    SetShown(m_WinCue_Obj, false);
    UIManager::ShowWin();
}

void UI_Main::OnShow_TimeUp() {
    StartCoroutine(IOnShow_TimeUp());
}

engine::Task UI_Main::IOnShow_TimeUp() {
    ShowCue(m_TimeUpCue_Obj);
    UI_Config::PlaySound("Sounds/Lose", gameObject(), 1);
    co_await engine::WaitForSeconds{kTimeUpCueSeconds};
    SetShown(m_TimeUpCue_Obj, false);
    UIManager::ShowFail();
}

void UI_Main::OnRelive() {
    StartCoroutine(IOnRelive());
}

engine::Task UI_Main::IOnRelive() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) co_return;
    if (m_LevelTime_Text)
        AddItem_Anim::Fly(game->m_AddLevelTime_Obj, gameObject()->position(),
                          m_LevelTime_Text->gameObject()->position(), gameObject());
    // The time is added once the flying item has had its half second to arrive.
    co_await engine::WaitForSeconds{kReliveFlightSeconds};
    if (curLevelTime < 0) curLevelTime = 0;
    // Time goes in before isStart is set, because a running clock with nothing left would fail the
    // level again on its next step.
    curLevelTime += StaticData::reliveAddGameTime;
    curTriesNum = game->triesNum;
    SetTriesText();
    isStart = true;
    // The last model collected just too late lost to the clock: extra time on an empty field
    // could never be won, so the revive wins it.
    if (IsFieldCleared()) OnGame_ClearedWin();
}

void UI_Main::OnGame_Restart() {
    // Stopping comes first, since its StopAllCoroutines would also end the start sequence launched
    // below.
    OnStop_Level();
    StartCoroutine(IOnClick_StartGame_Btn());
}

void UI_Main::OnStop_Level() {
    // A sequence of the old level would act on the new one: a win test setting Playing on the
    // home screen, a box turnover taking a kind from the new queue.
    StopAllCoroutines();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (m_BG_Obj) tweens.Kill(m_BG_Obj.Get());
    // Each slot item runs coroutines of its own, and its box body can carry a separate tween, so
    // both are stopped slot by slot.
    for (const auto& slot : m_Find_Tra) {
        if (!slot) continue;
        tweens.Kill(slot.Get());
        auto* item = slot->GetComponent<UI_Play_Find_Item>();
        if (!item) continue;
        item->StopAllCoroutines();
        if (engine::GameObject* body = item->BoxBody()) tweens.Kill(body);
    }
    if (Qel_GameTra* tra = Qel_GameTra::instance)
        for (const auto& holder : tra->m_BoxModel_Tra)
            if (holder) holder->StopAllTasks();
    // The stopped coroutines never reach their last lines, so what they would have put back is
    // reset here. A marker timer cut short, for example, would leave isSelect true and block
    // OnWrongPick.
    isStart = false;
    isCoolTime = false;
    coolTime = 0;
    playVarTime = 0;
    isSelect = false;
    curObj = nullptr;
    endObj = nullptr;
    SetShown(m_CoolTime_Obj, false);
    SetShown(m_SelectModel_Obj, false);
    SetShown(m_Hint_Obj, false);
    SetShown(m_WinCue_Obj, false);
    SetShown(m_TimeUpCue_Obj, false);
    if (Qel_Game::instance) Qel_Game::instance->isCameraMove = false;
}

void UI_Main::OnInit_Star() {
    StageCache* stage = Stage();
    if (m_StarNum_Text && stage) m_StarNum_Text->SetText(std::to_string(stage->star));
}

void UI_Main::OnAddStar() {
    if (Qel_GameSound::instance) Qel_GameSound::instance->OnPlay_Star();
    if (StageCache* stage = Stage()) stage->star += StaticData::play_AddStar;
    OnInit_Star();
}
