/*
 * Plays the game with seeded random presses while a ledger checks, frame by frame, that gold,
 * energy, stars, props and the level change in ways the rules explain. The command checks its
 * arguments and runs a Clicker, which goes home, tops up the profile, presses at random for an
 * episode and goes home again. Meanwhile a frame-end hook on the host hands each frame to the
 * active Clicker, which compares the profile with the frame before. The first breach is kept for
 * the episode and ends its presses.
 */
#include "screens/RandomClicker.h"

#include "ads/GameAdvert.h"
#include "core/StageCache.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ClickTarget.h"
#include "engine/automation/GameHost.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "play/PlayAutomation.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Win.h"
#include "ui/UIManager.h"
#include "ui/UIParent.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Error = std::optional<std::string>;

constexpr int kFramesPerSecond = 60;
// Long enough for any celebration, draw and closing panel on the way home.
constexpr int kHomeFrames = 30 * kFramesPerSecond;
constexpr int kMinPresses = 20;
constexpr int kMaxPresses = 80;
// A player who keeps the gold and energy up to try what costs them, between episodes.
constexpr int kGoldFloor = 200;
// Gold is set to this amount, not raised by it: 150 becomes 500, not 650.
constexpr int kGoldTopUp = 500;

enum class Pace { Fast, Human, Careful };

// The profile's economy: what is paid and earned.
struct Economy {
    // The order is shared with the list in Read and the names in Line, which go by position, so a
    // new field needs the same place in all three. kCount sizes the arrays and stays last.
    enum Field { Gold, Power, Star, Hint, CoolTime, Magnet, AddLevelTime, Level, kCount };
    std::array<int, kCount> v{};
    // Values that record why something was granted (a watched video, a chest, a purchase).
    std::map<std::string, engine::PreferenceStore::Value> reasons;

    static Economy Read() {
        Economy e;
        e.v = {UserData::GetGold(),
               UserData::GetPower(),
               UserData::GetStar(),
               UserData::GetHintNum(),
               UserData::GetCoolTimeNum(),
               UserData::GetMagnetNum(),
               UserData::GetAddLevelTimeNum(),
               UserData::GetRecentLevel()};
        // Matched as prefixes, so a key such as Shop_FreeBuy_1 is taken along with its value. A
        // key that appears, vanishes or changes value makes two snapshots differ, and CheckChange
        // accepts that as the reason for a grant.
        static constexpr std::array kReasons{"FreeDrawGoldNum",   "FreeRelive",    "DrawLevelChestNum",
                                             "IsDrawLevelChest_", "Purchase_",     "Shop_FreeBuy_",
                                             "isRemoveADS",       "DayLookADSum_", "InfinitePower"};
        for (const auto& [key, value] : engine::PreferenceStore::Instance().All())
            for (const char* prefix : kReasons)
                if (key.starts_with(prefix)) e.reasons.emplace(key, value);
        return e;
    }
    int operator[](Field f) const { return v[f]; }
    std::string Line() const {
        std::ostringstream out;
        static constexpr std::array kNames{"gold",     "power",  "star",    "hint",
                                           "cooltime", "magnet", "addtime", "level"};
        for (size_t i = 0; i < v.size(); ++i)
            out << (i ? " " : "") << kNames[i] << "=" << v[i];
        return out.str();
    }
};

GameState State() {
    // Without a game instance the state counts as Main, so the ledger can run before a game
    // exists.
    return Qel_Game::instance ? Qel_Game::instance->gameState : GameState::Main;
}

const char* GameStateName(GameState s) {
    switch (s) {
    case GameState::Main:
        return "Main";
    case GameState::Playing:
        return "Playing";
    case GameState::Pause:
        return "Pause";
    case GameState::Result:
        return "Result";
    }
    return "?";
}

// The panels open now, for a report.
std::string OpenPanels() {
    std::string out;
    // Needs the panel ids to run without gaps from 0 up to UI_None. The result is empty or reads "
    // with A, B", ready to be appended to a sentence.
    for (int id = 0; id < static_cast<int>(UIID::UI_None); ++id)
        if (engine::GameObject* g = UIManager::GetUi(static_cast<UIID>(id)); g && g->activeInHierarchy())
            out += std::string(out.empty() ? " with " : ", ") + UIIDName(static_cast<UIID>(id));
    return out;
}

int LevelTally() {
    UI_Config* config = UI_Config::Instance();
    // With no config or stage cache the tally is 0, and a win that stored stars is then reported
    // as a mismatch.
    return config && config->stageCache ? config->stageCache->star : 0;
}

bool PanelOpen(UIID id) {
    engine::GameObject* g = UIManager::GetUi(id);
    return g && g->activeInHierarchy();
}

class Clicker {
public:
    Clicker(engine::GameHost& host, unsigned seed, Pace pace, int quitPercent)
        : host_(host), rng_(seed), pace_(pace), quitPercent_(quitPercent) {}

    // The run that the frame hook reports to. RunClicker sets it before Run and clears it
    // afterwards, because the Clicker is a local there while the hook stays on the host.
    static inline Clicker* active = nullptr;

    // Plays the episodes; answers an error when some broke or the game was left with no way on.
    Error Run(int episodes) {
        // The baseline has to be read before the first frame runs, or the hook would compare the
        // profile with an economy of zeros and could report changes that never happened.
        before_ = Economy::Read();
        stateBefore_ = State();
        PrintLedger();
        for (int e = 1; e <= episodes; ++e) {
            episode_ = e;
            broken_.reset();
            if (Error stuck = WayHome()) {
                Report("no way home before the episode: " + *stuck);
                break;
            }
            KeepUp();
            // A quit leaves the game where it stands, without going home, and writes the
            // preferences out first.
            if (Episode()) {
                std::cout << "clicker: quit in episode " << e << std::endl;
                engine::PreferenceStore::Instance().Flush();
                return Summary(e);
            }
            // Tried even after a breach, so the next episode can start from home. The words "no
            // way home" are tested below to stop the run, so the message and that test have to
            // change together.
            if (Error stuck = WayHome()) Report("no way home: " + *stuck);
            std::cout << "clicker: episode " << e << " done" << std::endl;
            if (broken_) {
                ++brokenCount_;
                // A dead game cannot play the next episode.
                if (broken_->starts_with("no way home")) return Summary(e);
            }
        }
        return Summary(episodes);
    }

    // After every frame: the economy's change must be one the game's rules make.
    void OnFrame() {
        Economy now = Economy::Read();
        GameState state = State();
        // Only the amounts are compared, so a reason that changes by itself passes without a
        // check.
        if (now.v != before_.v) {
            std::cout << "clicker: ledger " << now.Line() << std::endl;
            if (Error bad = CheckChange(before_, now, stateBefore_, state)) Report(*bad);
        }
        // The baseline moves on every frame, even after a breach, so one bad change isn't judged
        // twice. It also means that a reason has to change in the same frame as the grant it
        // explains.
        before_ = std::move(now);
        stateBefore_ = state;
    }

private:
    using F = Economy::Field;

    Error Summary(int played) {
        std::cout << "clicker: " << played << " episodes, " << brokenCount_ << " broken (" << presses_
                  << " presses, " << picks_ << " picks, " << ads_ << " ads, " << wins_ << " levels won)"
                  << std::endl;
        if (brokenCount_ == 0) return std::nullopt;
        return std::to_string(brokenCount_) + " of " + std::to_string(played) + " episodes broken";
    }

    void Report(const std::string& what) {
        // Only the first problem of an episode is kept and printed; Run clears it for the next
        // one.
        if (broken_) return;
        broken_ = what;
        std::cout << "clicker: episode " << episode_ << " broken: " << what << " (frame "
                  << engine::Time::frameCount() << ")" << std::endl;
    }

    Error CheckChange(const Economy& a, const Economy& b, GameState sa, GameState sb) {
        // Judges the step from `a` to `b`, with `sa` and `sb` the game states on either side, and
        // answers the first rule broken. It also updates multiplied_ and wins_ on the way, so it
        // must run just once for each change.
        auto d = [&](F f) { return b[f] - a[f]; };
        for (int f = 0; f < F::kCount; ++f)
            if (b.v[static_cast<size_t>(f)] < 0) return "a count below 0: " + b.Line();
        if (b[F::Power] > StaticData::maxPower) return "energy above its maximum: " + b.Line();
        const bool reasoned = a.reasons != b.reasons;
        int propsUp = 0, propsDown = 0;
        // Gains and losses are summed apart so they can't cancel out: a hint used and a magnet
        // gained in one frame give 1 up and 1 down, not 0.
        for (F f : {F::Hint, F::CoolTime, F::Magnet, F::AddLevelTime}) {
            propsUp += std::max(0, d(f));
            propsDown += std::max(0, -d(f));
        }
        if (d(F::Level) != 0 && d(F::Level) != 1) return "the level moved by " + std::to_string(d(F::Level));
        if (d(F::Level) == 1) {
            // The level, the stars and the Result state have to arrive in the same frame. An
            // accepted win also allows one multiplied draw again.
            if (sb != GameState::Result || d(F::Star) <= 0) return "the level advanced without a win";
            if (d(F::Star) != LevelTally()) return "a win stored other stars than the level's";
            multiplied_ = false;
            ++wins_;
        } else if (d(F::Star) > 0) {
            UI_Win* win = UI_Win::instance;
            // The win has already paid the tally once, so the draw adds only the rest: with a
            // tally of 3 and a doubleVar of 2 it must add 3 * (2 - 1) = 3. Once multiplied_ is
            // set, further stars are refused until the next win.
            bool draw = win && PanelOpen(UIID::UI_Win) && !multiplied_ &&
                        d(F::Star) == LevelTally() * (win->doubleVar - 1);
            if (!draw) return "stars credited again: +" + std::to_string(d(F::Star));
            multiplied_ = true;
        } else if (d(F::Star) < 0 && (d(F::Star) != -StaticData::starChestTarget || d(F::Gold) <= 0)) {
            // Stars may fall only by exactly one chest's price, with gold rising in the same
            // frame.
            return "stars taken without a chest's gold";
        }
        if (d(F::Gold) < 0) {
            bool bought = propsUp > 0 || d(F::Power) > 0;
            // A revive shows as exactly its price leaving while the game goes from Result back to
            // Playing. Any other fall in gold needs a prop or energy gained in the same frame.
            bool revived =
                d(F::Gold) == -StaticData::relivePrice && sa == GameState::Result && sb == GameState::Playing;
            if (!bought && !revived) return "gold spent for nothing: " + std::to_string(d(F::Gold));
        }
        // A fall in stars that gets this far was already matched to a chest, so it explains the
        // gold by itself.
        if (d(F::Gold) > 0 && !reasoned && d(F::Star) >= 0) return "gold granted for nothing";
        if (propsUp > 0 && !reasoned && d(F::Gold) >= 0 && d(F::Star) >= 0)
            return "props granted for nothing";
        // Losses are added up over the kinds, so one hint and one magnet used in the same frame
        // make 2 and are refused.
        if (propsDown > 1) return "more than one prop used at once";
        // A fall of up to one level's cost passes in any state; only a larger one is caught.
        if (d(F::Power) < -StaticData::levelExpendPower) return "energy spent twice";
        return std::nullopt;
    }

    // Both ends are included, so Uniform(0, 99) has 100 outcomes. `lo` must not exceed `hi`, which
    // is why an empty button list is turned away before an index is drawn.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

    // Rounds to the nearest frame: 0.35 s gives 21 frames, and 0.1 s gives 6.
    void Wait(float seconds) { host_.RunFrames(static_cast<long long>(seconds * kFramesPerSecond + 0.5f)); }
    void WaitPace() {
        switch (pace_) {
        case Pace::Fast:
            Wait(Uniform(0.0f, 0.1f));
            break;
        case Pace::Human:
            Wait(0.35f);
            break;
        case Pace::Careful:
            Wait(0.7f);
            break;
        }
    }

    // Energy and gold between episodes, the way a player comes back later or buys some; none
    // of it happens inside a frame the ledger checks.
    void KeepUp() {
        if (UserData::GetPower() < StaticData::levelExpendPower && !UserData::IsInfinitePower()) {
            host_.AdvanceClock(StaticData::powerRecoveryTime);
            Wait(0.1f);
        }
        if (UserData::GetGold() < kGoldFloor) UserData::SetGold(kGoldTopUp);
        // Takes the topped-up profile as the new baseline before another frame runs. Otherwise a
        // rise from 150 to 500 gold would be reported as granted for nothing.
        before_ = Economy::Read();
        PrintLedger();
    }

    void PrintLedger() const { std::cout << "clicker: ledger " << before_.Line() << std::endl; }

    // One episode of presses; true when the player quit.
    bool Episode() {
        // Counts turns rather than taps: watching an ad or picking a model uses one up too.
        const int presses = Uniform(kMinPresses, kMaxPresses);
        for (int i = 0; i < presses && !broken_; ++i) {
            WaitPace();
            if (HandleAd()) continue;
            // Drawn anew each turn, not once an episode: 2 percent over 50 turns ends about 64
            // percent of episodes early. At 0 nothing is drawn, so the same seed then gives a
            // different sequence of choices.
            if (quitPercent_ > 0 && Uniform(0, 99) < quitPercent_) return true;
            if (State() == GameState::Playing && UI_Main::instance && UI_Main::instance->isStart) {
                // When no model can be picked, the turn falls through to the buttons below instead
                // of being lost.
                if (Chance(0.85f) && Pick()) continue;
                // Now and then the clock runs short, so losses and revives come up too.
                if (Chance(0.05f))
                    UI_Main::instance->curLevelTime = std::min(UI_Main::instance->curLevelTime, 1.5f);
            }
            // A player mostly goes on with the level: the start and goal-list buttons come often.
            if (Chance(0.4f) && PressIfShown("UI_Main.m_StartGame_Btn_Obj")) continue;
            if (Chance(0.5f) && PressIfShown("UI_Main.m_CloseFind_Btn_Obj")) continue;
            PressRandomButton();
        }
        return false;
    }

    // An open ad is watched, skipped or closed; true when one was open.
    bool HandleAd() {
        auto* net = engine::LocalAdNetwork::Current();
        if (!net || !net->screen()) return false;
        const engine::Automation::CommandHandler* ad = engine::Automation::FindCommand("ad");
        if (!ad) return false;
        bool rewarded = net->screen().format == engine::AdFormat::Rewarded;
        // A rewarded ad with its reward not yet earned is skipped about 3 times in 10 and
        // otherwise watched. Other formats are closed.
        const char* how = rewarded && !net->screen().rewardEarned && Chance(0.3f) ? "skip"
                          : rewarded                                              ? "watch"
                                                                                  : "close";
        (*ad)(host_, {how});
        ++ads_;
        return true;
    }

    bool Pick() {
        std::optional<engine::Vec2> point = FindPickPoint(host_);
        // No frame has run at this point, so the caller can still use the turn for something else.
        if (!point) return false;
        host_.QueuePointerDown(*point);
        // Press and release are kept two frames apart, and one more frame runs after the release
        // so that it is handled before the next turn.
        host_.RunFrames(2);
        host_.QueuePointerUp();
        host_.RunFrames(1);
        ++picks_;
        return true;
    }

    // The buttons a player could press now: shown, enabled and not covered at their centre.
    std::vector<std::pair<engine::GameObject*, engine::Vec2>> PressableButtons() {
        std::vector<std::pair<engine::GameObject*, engine::Vec2>> out;
        for (engine::Button* button : host_.scene().root()->GetComponentsInChildren<engine::Button>()) {
            if (!button->IsInteractable()) continue;
            engine::GameObject* obj = button->gameObject();
            // The answer is either a point or a text saying why there is none; only buttons with a
            // point are kept.
            auto point = engine::FindClickPoint(host_.scene(), obj->Path());
            if (auto* p = std::get_if<engine::Vec2>(&point)) out.emplace_back(obj, *p);
        }
        return out;
    }

    bool PressIfShown(const std::string& target) {
        auto point = engine::FindClickPoint(host_.scene(), target);
        auto* p = std::get_if<engine::Vec2>(&point);
        if (!p) return false;
        // Tap judges the panel of the object that really lies under the point, which need not be
        // the named target itself.
        engine::GameObject* obj = engine::EventSystem::Raycast(host_.scene(), *p);
        Tap(obj, *p);
        return true;
    }

    void PressRandomButton() {
        auto buttons = PressableButtons();
        if (buttons.empty()) return;
        auto [obj, point] = buttons[static_cast<size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
        // A handle, not a plain pointer, since the first tap may destroy the button before the
        // second one is tried.
        engine::Handle<engine::GameObject> pressed = obj;
        Tap(pressed, point);
        if (!Chance(0.3f)) return;
        // The second press comes 3 to 18 frames later on the same spot, where it may meet a panel
        // that is already closing.
        Wait(Uniform(0.05f, 0.3f));
        if (pressed && pressed->activeInHierarchy()) Tap(pressed, point);
    }

    // A tap; one on a panel that takes no presses must change nothing paid or earned.
    void Tap(const engine::Handle<engine::GameObject>& button, engine::Vec2 point) {
        // Read before the tap, because the tap itself may start the closing, and such a press is
        // allowed to pay. A pending reward may be paid out during the tap, so the press isn't
        // judged then.
        const UIParent* panel = UIParent::PanelOf(button.Get());
        const bool pending = GameAdvert::instance && GameAdvert::instance->IsRewardPending();
        const bool refused = panel && panel->IsClosing() && !pending;
        Economy was = Economy::Read();
        host_.Tap(point);
        ++presses_;
        if (!refused) return;
        Economy now = Economy::Read();
        // A grant that came with its own reason meanwhile (a store purchase completing) is not
        // the press's doing.
        if (now.reasons != was.reasons) return;
        for (F f : {F::Gold, F::Star, F::Hint, F::CoolTime, F::Magnet, F::AddLevelTime, F::Level})
            if (now[f] != was[f]) return Report("a press on a closing panel changed " + now.Line());
        // Energy is kept out of the loop above because it may recover with time; only a fall
        // counts against the press.
        if (now[F::Power] < was[F::Power]) Report("a press on a closing panel spent energy");
    }

    // The home screen as a player should find it: in Main, its bar up, nothing else open, the
    // start button pressable.
    static Error HomeProblem(engine::Scene& scene) {
        // The first check that fails gives the reason, which WayHome repeats in its error when it
        // gives up.
        if (State() != GameState::Main)
            return "the game is in " + std::string(GameStateName(State())) + OpenPanels();
        if (!PanelOpen(UIID::UI_Main)) return std::string("the home screen is not shown");
        if (!PanelOpen(UIID::UI_Top)) return std::string("the home screen has no bar");
        for (int id = 0; id < static_cast<int>(UIID::UI_None); ++id) {
            auto uiid = static_cast<UIID>(id);
            if (uiid != UIID::UI_Main && uiid != UIID::UI_Top && PanelOpen(uiid))
                return std::string(UIIDName(uiid)) + " is still open";
        }
        auto start = engine::FindClickPoint(scene, "UI_Main.m_StartGame_Btn_Obj");
        if (auto* why = std::get_if<std::string>(&start)) return "the start button: " + *why;
        return std::nullopt;
    }

    // The button that leads out of the topmost open panel, if one shows.
    std::optional<engine::Vec2> WayOut() {
        // Order is preference: within one panel, close and cancel are tried before the buttons
        // that claim, draw or restart.
        static constexpr std::array kExits{
            "m_Close_Btn_Obj",     "m_Cancel_Btn_Obj",   "m_ClaimChest_Btn_Obj",
            "m_SkipChest_Btn_Obj", "m_DrawStar_Btn_Obj", "m_Restart_Btn_Obj",
            "m_Claim_Btn_Obj",     "m_Open_Btn_Obj",     "m_Main_Btn_Obj"};
        std::vector<std::string> owners{"StoreConfirmPage"};
        // Walks from the highest id down, taking a higher id to lie in front. The store's confirm
        // page is listed by name and comes before all of them.
        for (int id = static_cast<int>(UIID::UI_None) - 1; id >= 0; --id) {
            auto uiid = static_cast<UIID>(id);
            if (uiid != UIID::UI_Main && uiid != UIID::UI_Top && PanelOpen(uiid))
                owners.emplace_back(UIIDName(uiid));
        }
        for (const std::string& owner : owners)
            for (const char* exit : kExits) {
                // The pause panel's way out is home: its close resumes, its restart starts over.
                if (owner == "UI_Pause" && std::string(exit) != "m_Main_Btn_Obj") continue;
                // A button that is missing, hidden or covered yields a text instead of a point,
                // and the search goes on to the next name.
                auto point = engine::FindClickPoint(host_.scene(), owner + "." + exit);
                if (auto* p = std::get_if<engine::Vec2>(&point)) return *p;
            }
        return std::nullopt;
    }

    // Back to the home screen through the buttons, as a player would; why not, when it fails.
    Error WayHome() {
        Error problem;
        for (int frame = 0; frame < kHomeFrames; ++frame) {
            // Each pass does one thing and then looks again: deal with an ad, press a way out,
            // open the pause panel or let a frame go by. The limit counts passes.
            problem = HomeProblem(host_.scene());
            if (!problem) return std::nullopt;
            if (auto* net = engine::LocalAdNetwork::Current(); net && net->screen()) {
                // An ad that can't be closed yet just gets another frame.
                if (net->screen().closable) net->PressClose();
                host_.RunFrames(1);
                continue;
            }
            if (std::optional<engine::Vec2> out = WayOut()) {
                // Goes straight to the host, so these taps aren't counted in presses_ and skip the
                // closing-panel check in Tap.
                host_.Tap(*out);
                continue;
            }
            if (State() == GameState::Playing || State() == GameState::Pause) {
                // This only opens the pause panel; a later pass finds its m_Main_Btn_Obj through
                // WayOut.
                auto pause = engine::FindClickPoint(host_.scene(), "UI_Main.m_Pause_Btn_Obj");
                if (auto* p = std::get_if<engine::Vec2>(&pause)) {
                    host_.Tap(*p);
                    continue;
                }
            }
            host_.RunFrames(1);
        }
        // `problem` always holds a text here, since the loop runs at least once and returns as
        // soon as there is none.
        return "still not home after 30 s: " + *problem;
    }

    engine::GameHost& host_;
    std::mt19937 rng_;
    Pace pace_;
    int quitPercent_;
    Economy before_;
    GameState stateBefore_ = GameState::Main;
    // The win panel's multiplied draw has paid for the current win.
    bool multiplied_ = false;
    int episode_ = 0;
    int brokenCount_ = 0;
    int presses_ = 0, picks_ = 0, ads_ = 0, wins_ = 0;
    // Empty while the episode is in order. Setting it also stops the press loop in Episode.
    std::optional<std::string> broken_;
};

std::optional<long> Number(const std::string& text, long lo, long hi) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number within the range: "", "12x", " 5" and "+5" all give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

Error RunClicker(engine::GameHost& host, const std::vector<std::string>& args) {
    const std::string usage = "usage: clicker EPISODES SEED fast|human|careful [QUIT_PERCENT]";
    if (args.size() < 3 || args.size() > 4) return usage;
    auto episodes = Number(args[0], 1, 1000000);
    // The ranges keep the casts below from losing anything: a seed up to 0xffffffff fits an
    // unsigned, the other two an int.
    auto seed = Number(args[1], 0, 0xffffffffL);
    auto quit = args.size() == 4 ? Number(args[3], 0, 100) : std::optional<long>(0);
    std::map<std::string, Pace> paces{
        {"fast", Pace::Fast}, {"human", Pace::Human}, {"careful", Pace::Careful}};
    // The pace is looked up with count first, because paces[...] further down would insert an
    // unknown name as Fast.
    if (!episodes || !seed || !quit || !paces.count(args[2])) return usage;
    // One frame-end hook a host; it watches whichever clicker runs.
    static engine::GameHost* hooked = nullptr;
    // Running the command again on the same host adds no second hook. The hook captures nothing
    // and finds the current run through `active`, so it does nothing between runs.
    if (hooked != &host) {
        hooked = &host;
        host.AddFrameEndHook([] {
            if (Clicker::active) Clicker::active->OnFrame();
        });
    }
    Clicker clicker(host, static_cast<unsigned>(*seed), paces[args[2]], static_cast<int>(*quit));
    Clicker::active = &clicker;
    Error result = clicker.Run(static_cast<int>(*episodes));
    Clicker::active = nullptr;
    return result;
}

} // namespace

void RegisterRandomClicker() {
    engine::Automation::AddCommand("clicker", RunClicker);
}
