#include "bot/PlaytestBot.h"

#include "bot/FindTime.h"
#include "core/StaticData.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ClickTarget.h"
#include "engine/automation/GameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Relive.h"
#include "screens/UI_Win.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kFrame = engine::GameHost::kFrameSeconds;
// How often a player's eyes sweep the heap again while nothing is aimed at.
constexpr float kScanSeconds = 0.5f;
// From a release to the next look: the eye follows the flight for a moment.
constexpr float kReactSeconds = 0.25f;
// A hint marker takes its fill animation to show.
constexpr float kHintSeconds = 0.8f;
// Extra time is not pressed twice in a row while its flight is still on its way.
constexpr float kExtraTimeGap = 10;
// A dig drags through this many stretches of the heap, each over this many frames.
constexpr int kDigLegs = 4;
constexpr int kDigLegFrames = 20;
// How often a search on a wide field pans rather than digs.
constexpr float kPanChance = 0.6f;
// Each revive of the same level is less likely than the last.
constexpr float kReviveFade = 0.5f;

GameState State() {
    return Qel_Game::instance ? Qel_Game::instance->gameState : GameState::Main;
}

bool Shown(const engine::Handle<engine::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

bool PanelUp(UIID id) {
    engine::GameObject* g = UIManager::GetUi(id);
    return g && g->activeSelf();
}

bool AtHome() {
    if (!UI_Main::instance || !UI_Main::instance->gameObject()->activeInHierarchy() ||
        State() != GameState::Main)
        return false;
    for (UIID id : {UIID::UI_Win, UIID::UI_Relive, UIID::UI_Fail, UIID::UI_Pause, UIID::UI_AddPower})
        if (PanelUp(id)) return false;
    return true;
}

// A prop button a player can use: unlocked, and its label counts at least one.
bool Usable(const engine::Handle<engine::GameObject>& button, const engine::Handle<engine::Text>& count) {
    if (!Shown(button)) return false;
    engine::GameObject* lock = button->GetChild(0);
    if (lock && lock->activeSelf()) return false;
    return count && std::atoi(count->text().c_str()) > 0;
}

} // namespace

PlaytestBot::PlaytestBot(engine::GameHost& host, const PlaytestProfile& profile, uint64_t seed)
    : host_(host), profile_(profile), rng_(seed) {}

bool PlaytestBot::Roll(float chance) {
    return std::uniform_real_distribution<float>(0, 1)(rng_) < chance;
}

// One frame, with the player's hand on whatever ad page is open.
void PlaytestBot::Frame() {
    if (auto* net = engine::LocalAdNetwork::Current(); net && net->screen()) {
        engine::AdScreen s = net->screen();
        bool done =
            s.format == engine::AdFormat::Rewarded && video_ == Video::Watch ? s.rewardEarned : s.closable;
        if (done && net->PressClose()) video_ = Video::Watch;
    }
    host_.RunFrames(1);
}

void PlaytestBot::Wait(float seconds) {
    for (float t = 0; t < seconds; t += kFrame)
        Frame();
}

bool PlaytestBot::WaitUntil(float seconds, const auto& done) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (done()) return true;
        Frame();
    }
    return done();
}

// Taps a button once it is on screen and uncovered, as a player waits for a panel to open.
bool PlaytestBot::Press(const std::string& target, float seconds) {
    return WaitUntil(seconds, [&] {
        auto point = engine::FindClickPoint(host_.scene(), target);
        if (const auto* p = std::get_if<engine::Vec2>(&point)) {
            host_.Tap(*p);
            return true;
        }
        return false;
    });
}

bool PlaytestBot::EnoughEnergy() const {
    return UserData::IsInfinitePower() || UserData::GetPower() >= StaticData::levelExpendPower;
}

// The start button with empty energy opens the energy panel; its video refills some.
bool PlaytestBot::GetEnergy() {
    if (!Press("UI_Main.m_StartGame_Btn_Obj")) return false;
    if (!WaitUntil(5, [] { return PanelUp(UIID::UI_AddPower); })) return EnoughEnergy();
    video_ = Roll(profile_.watchVideo) ? Video::Watch : Video::Skip;
    if (Press("UI_AddPower.m_FreeAddPower_Btn_Obj", 3)) {
        auto* net = engine::LocalAdNetwork::Current();
        WaitUntil(2, [net] { return net && net->screen(); });
        WaitUntil(30, [net] { return !net || !net->screen(); });
        Wait(1);
    }
    if (PanelUp(UIID::UI_AddPower)) Press("UI_AddPower.m_Close_Btn_Obj", 5);
    WaitUntil(5, AtHome);
    return EnoughEnergy();
}

engine::Vec2 PlaytestBot::Scatter(engine::Vec2 aim, float sd) {
    std::normal_distribution<float> gauss(0, sd);
    return {aim.x + gauss(rng_), aim.y + gauss(rng_)};
}

void PlaytestBot::PressAt(engine::Vec2 point, int holdFrames) {
    host_.QueuePointerDown(point);
    host_.RunFrames(std::max(holdFrames, 2));
    host_.QueuePointerUp();
    host_.RunFrames(1);
}

int PlaytestBot::HeapSize() const {
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!tra) return 0;
    int n = 0;
    for (engine::GameObject* holder : {tra->m_Target_Tra.Get(), tra->m_Model_Tra.Get()})
        if (holder)
            for (const auto& child : holder->children())
                n += child->IsDestroying() ? 0 : 1;
    return n;
}

PlaytestBot::Result PlaytestBot::PlayLevel() {
    if (!WaitUntil(30, AtHome)) return std::string("the home screen did not come back");
    if (!EnoughEnergy() && !(Roll(profile_.energyVideo) && GetEnergy())) return NoEnergy{};
    LevelOutcome outcome;
    outcome.level = UserData::GetRecentLevel();
    UI_Main* ui = UI_Main::instance;
    if (!Press("UI_Main.m_StartGame_Btn_Obj")) return std::string("the start button never showed");
    if (!WaitUntil(30, [ui] { return Shown(ui->m_CloseFind_Btn_Obj); }))
        return std::string("the goal list never showed");
    Wait(profile_.readGoals);
    if (!Press("UI_Main.m_CloseFind_Btn_Obj")) return std::string("the goal list did not close");
    if (!WaitUntil(10, [ui] { return ui->isStart; }))
        return "level " + std::to_string(outcome.level) + " did not start";
    extraTimeAt_ = -kExtraTimeGap;
    eyes_ = PlayerEyes{}; // a new level: nothing of the last one in mind
    outcome.clock = ui->curLevelTime;
    for (;;) {
        PlayField(outcome);
        if (!WaitUntil(10, [] { return PanelUp(UIID::UI_Win) || PanelUp(UIID::UI_Relive); }))
            return "level " + std::to_string(outcome.level) + " ended in no panel";
        if (PanelUp(UIID::UI_Win)) break;
        if (!Revive(outcome)) break;
    }
    outcome.won = UserData::GetRecentLevel() > outcome.level;
    if (outcome.won) AfterWin();
    engine::Automation::ClearDrained();
    const engine::Automation::CommandHandler* home = engine::Automation::FindCommand("home");
    if (!home) return std::string("no way back to the home screen");
    if (auto error = (*home)(host_, {})) return *error;
    return outcome;
}

void PlaytestBot::PlayField(LevelOutcome& outcome) {
    UI_Main* ui = UI_Main::instance;
    const float limit = static_cast<float>(Qel_Game::instance->levelTime) + 600;
    float timer = 0, sinceFind = 0, sinceWanted = 0;
    engine::Handle<engine::GameObject> target;
    for (float t = 0; t < limit && State() != GameState::Result; t += kFrame) {
        Frame();
        // A press beside a toy at the top may land on the pause button: the player plays on.
        if (PanelUp(UIID::UI_Pause)) {
            Press("UI_Pause.m_Close_Btn_Obj", 5);
            continue;
        }
        auto* net = engine::LocalAdNetwork::Current();
        // The clock stands while a box turns over or an ad is up, and so does the search.
        if (State() != GameState::Playing || !ui->isStart || (net && net->screen())) continue;
        outcome.seconds += kFrame;
        outcome.timeLeft = ui->curLevelTime;
        sinceFind += kFrame;
        sinceWanted += kFrame;
        if ((timer -= kFrame) > 0) continue;
        PlayerView view = eyes_.Look(host_.scene(), profile_.minShare);
        if (view.WantedSeen() > 0) sinceWanted = 0;
        if (target) {
            // The search is over: press where the model shows now, if it still does.
            auto seen = std::find_if(view.models.begin(), view.models.end(),
                                     [&](const SeenModel& s) { return s.model.Get() == target.Get(); });
            target = nullptr;
            if (seen == view.models.end()) continue;
            const int before = HeapSize();
            PressAt(Scatter(seen->aim, profile_.pressScatter), profile_.holdFrames);
            if (HeapSize() < before) {
                ++outcome.finds;
                sinceFind = 0;
            } else {
                ++outcome.wrong;
            }
            timer = kReactSeconds;
            continue;
        }
        if (UseProps(view, sinceFind, outcome)) {
            if (sinceFind >= profile_.hintAfter) sinceFind = 0;
            timer = kReactSeconds;
            continue;
        }
        if (view.WantedSeen() == 0) {
            if (sinceWanted >= profile_.digAfter) {
                // On a wide field the wanted one may lie beside the view as well as under the heap.
                if (!Roll(kPanChance) || !Pan()) Dig(view);
                sinceWanted = 0;
            }
            timer = kScanSeconds;
            continue;
        }
        // The eye lands on one of the wanted models in sight, the better showing ones sooner; now
        // and then on a distractor the player takes for a wanted one.
        const bool mixUp = view.DistractorsSeen() > 0 && Roll(profile_.mixUp);
        std::vector<float> weights;
        for (const SeenModel& s : view.models)
            weights.push_back(view.IsWanted(s.kind) != mixUp ? s.share : 0);
        const SeenModel& chosen =
            view.models[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
        target = chosen.model;
        timer = FindSeconds(profile_, static_cast<int>(view.models.size()), chosen.share,
                            std::normal_distribution<float>(0, 1)(rng_));
    }
}

bool PlaytestBot::UseProps(const PlayerView& view, float sinceFind, LevelOutcome& outcome) {
    UI_Main* ui = UI_Main::instance;
    if (ui->curLevelTime < profile_.extraTimeBelow && outcome.seconds - extraTimeAt_ >= kExtraTimeGap &&
        Usable(ui->m_AddLevelTime_Btn_Obj, ui->m_AddLevelTimeNum_Text) &&
        Press("UI_Main.m_AddLevelTime_Btn_Obj", 0.1f)) {
        extraTimeAt_ = outcome.seconds;
        ++outcome.props;
        return true;
    }
    if (view.DistractorsSeen() > profile_.magnetAbove && Usable(ui->m_Magnet_Btn_Obj, ui->m_MagnetNum_Text) &&
        Press("UI_Main.m_Magnet_Btn_Obj", 0.1f)) {
        ++outcome.props;
        Wait(2); // the magnet's pull
        return true;
    }
    if (sinceFind >= profile_.hintAfter && Usable(ui->m_Hint_Btn_Obj, ui->m_HintNum_Text) &&
        Press("UI_Main.m_Hint_Btn_Obj", 0.1f)) {
        ++outcome.props;
        FollowHint(outcome);
        return true;
    }
    return false;
}

// The marker shows where a wanted model is; the player presses there, a little off as always.
void PlaytestBot::FollowHint(LevelOutcome& outcome) {
    UI_Main* ui = UI_Main::instance;
    Wait(kHintSeconds);
    if (!Shown(ui->m_Hint_Obj) || State() != GameState::Playing) return;
    engine::Vec3 p = ui->m_Hint_Obj->position();
    const int before = HeapSize();
    PressAt(Scatter({p.x, p.y}, profile_.pressScatter * 0.5f), profile_.holdFrames);
    if (HeapSize() < before)
        ++outcome.finds;
    else
        ++outcome.wrong;
}

// Nothing wanted in sight: a drag back and forth through the heap, between models that show.
void PlaytestBot::Dig(const PlayerView& view) {
    if (view.models.empty()) return;
    std::uniform_int_distribution<size_t> any(0, view.models.size() - 1);
    engine::Vec2 at = view.models[any(rng_)].aim;
    host_.QueuePointerDown(at);
    host_.RunFrames(1);
    for (int leg = 0; leg < kDigLegs; ++leg) {
        const engine::Vec2 to = view.models[any(rng_)].aim;
        const engine::Vec2 from = at;
        for (int i = 1; i <= kDigLegFrames; ++i) {
            at = from + (to - from) * (static_cast<float>(i) / kDigLegFrames);
            host_.QueuePointerMove(at);
            host_.RunFrames(1);
        }
    }
    host_.QueuePointerUp();
    host_.RunFrames(1);
}

// A tap on the map scroll bar's track, away from where the view is: the camera pans there.
bool PlaytestBot::Pan() {
    UI_Main* ui = UI_Main::instance;
    engine::Scrollbar* bar = ui->m_Map_Scrollbar.Get();
    if (!bar || !bar->gameObject()->activeInHierarchy()) return false;
    auto* rect = bar->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::Rect track = rect->worldRect();
    float to = std::uniform_real_distribution<float>(0.05f, 0.95f)(rng_);
    if (std::abs(to - bar->value()) < 0.25f) to = to < 0.5f ? to + 0.4f : to - 0.4f;
    host_.Tap({track.x + track.width * to, track.center().y});
    return true;
}

// The revive panel: gold if the player has it and wants to, a video while free revives last,
// or giving up. True when play goes on.
bool PlaytestBot::Revive(LevelOutcome& outcome) {
    UI_Relive* panel = UI_Relive::instance;
    if (!panel || !WaitUntil(5, [panel] { return Shown(panel->m_Close_Btn_Obj); })) return false;
    const float fade = std::pow(kReviveFade, static_cast<float>(outcome.revives));
    UI_Main* ui = UI_Main::instance;
    auto playing = [ui] { return State() == GameState::Playing && ui->isStart; };
    if (UserData::GetGold() >= StaticData::relivePrice && Roll(profile_.reviveGold * fade) &&
        Press("UI_Relive.m_Relive_Btn_Obj", 3) && WaitUntil(5, playing)) {
        ++outcome.revives;
        return true;
    }
    if (Shown(panel->m_FreeRelive_Btn_Obj) && Roll(profile_.reviveVideo * fade)) {
        video_ = Roll(profile_.watchVideo) ? Video::Watch : Video::Skip;
        if (Press("UI_Relive.m_FreeRelive_Btn_Obj", 3) && WaitUntil(20, playing)) {
            ++outcome.revives;
            return true;
        }
        video_ = Video::Watch;
    }
    return false;
}

// The win panel: a video for double stars, or the plain draw that `home` presses.
void PlaytestBot::AfterWin() {
    UI_Win* win = UI_Win::instance;
    if (!win || !Roll(profile_.doubleStars)) return;
    if (!WaitUntil(5, [win] { return Shown(win->m_DoubleDrawStar_Btn_Obj); })) return;
    video_ = Roll(profile_.watchVideo) ? Video::Watch : Video::Skip;
    if (!Press("UI_Win.m_DoubleDrawStar_Btn_Obj", 3)) return;
    auto* net = engine::LocalAdNetwork::Current();
    WaitUntil(3, [net] { return net && net->screen(); });
    WaitUntil(30, [net] { return !net || !net->screen(); });
    video_ = Video::Watch;
}
