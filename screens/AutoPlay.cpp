#include "screens/AutoPlay.h"

#include "core/StaticData.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ClickTarget.h"
#include "engine/automation/GameHost.h"
#include "engine/device/HeapUse.h"
#include "engine/time/Time.h"
#include "play/PlayAutomation.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Error = std::optional<std::string>;

constexpr long long kFramesPerSecond = 60;
// Long enough for any panel or sequence between the home screen and play.
constexpr long long kStepFrames = 30 * kFramesPerSecond;

GameState State() {
    return Qel_Game::instance ? Qel_Game::instance->gameState : GameState::Main;
}

bool HomeShown() {
    return UI_Main::instance && UI_Main::instance->gameObject()->activeInHierarchy() &&
           State() == GameState::Main;
}

// An ad stops game time while it is open; the player closes it as soon as its button shows.
void CloseAnyAd(engine::GameHost& host) {
    if (engine::Time::timeScale() != 0) return;
    if (const engine::Automation::CommandHandler* ad = engine::Automation::FindCommand("ad"))
        (*ad)(host, {"close"});
}

// One frame, or the moments a player takes to close an ad.
void Step(engine::GameHost& host) {
    CloseAnyAd(host);
    host.RunFrames(1);
}

// Runs frames until `done` holds, at most `limit` frames; false when it never did.
template <class Done> bool RunUntil(engine::GameHost& host, long long limit, Done done) {
    for (long long frame = 0; frame < limit; ++frame) {
        if (done()) return true;
        Step(host);
    }
    return done();
}

// Taps the button a player would, once it is on screen and not covered.
Error Press(engine::GameHost& host, const std::string& target) {
    std::string why;
    bool pressed = RunUntil(host, kStepFrames, [&] {
        auto point = engine::FindClickPoint(host.scene(), target);
        if (const auto* p = std::get_if<engine::Vec2>(&point)) {
            host.Tap(*p);
            return true;
        }
        why = std::get<std::string>(point);
        return false;
    });
    if (pressed) return std::nullopt;
    return target + ": " + why;
}

// Energy recovers on the wall clock; a player out of energy waits for it.
void WaitForEnergy(engine::GameHost& host) {
    for (int tries = 0;
         tries < 10 && !UserData::IsInfinitePower() && UserData::GetPower() < StaticData::levelExpendPower;
         ++tries) {
        host.AdvanceClock(StaticData::powerRecoveryTime);
        host.RunFrames(2 * kFramesPerSecond);
    }
}

// Presses wanted models until the level ends, or only waits when it is to be lost.
void Play(engine::GameHost& host, bool toLose) {
    // The level's whole clock and a minute more: props and revives never add that much.
    const long long limit = (static_cast<long long>(Qel_Game::instance->levelTime) + 60) * kFramesPerSecond;
    // A box turning over pauses play for a moment; the level ends with its result.
    for (long long frame = 0; frame < limit && State() != GameState::Result; ++frame) {
        CloseAnyAd(host);
        std::optional<engine::Vec2> point =
            toLose || State() != GameState::Playing ? std::nullopt : FindPickPoint(host);
        if (!point) {
            Step(host);
            continue;
        }
        host.QueuePointerDown(*point);
        host.RunFrames(2);
        host.QueuePointerUp();
        host.RunFrames(1);
    }
}

// From the end of a level back to the home screen.
Error ReturnHome(engine::GameHost& host) {
    const engine::Automation::CommandHandler* home = engine::Automation::FindCommand("home");
    if (!home) return std::string("no way back to the home screen");
    return (*home)(host, {});
}

Error PlayOne(engine::GameHost& host, int index, bool toLose) {
    if (!RunUntil(host, kStepFrames, HomeShown)) return std::string("the home screen did not open");
    WaitForEnergy(host);
    const int level = UserData::GetRecentLevel();
    const long long start = engine::Time::frameCount();
    if (Error e = Press(host, "UI_Main.m_StartGame_Btn_Obj")) return e;
    if (Error e = Press(host, "UI_Main.m_CloseFind_Btn_Obj")) return e;
    if (!RunUntil(host, kStepFrames, [] { return State() == GameState::Playing; }))
        return "level " + std::to_string(level) + " did not start";
    Play(host, toLose);
    if (State() != GameState::Result)
        return "level " + std::to_string(level) + " never ended (" +
               std::to_string(UI_Main::instance->curLevelTime) + " s on the clock, " +
               std::to_string(Qel_Game::instance->targetObjList.size()) + " wanted models left)";
    // The win test and the loss show their moment before the panels would open.
    RunUntil(host, 2 * kFramesPerSecond, [] { return false; });
    const bool won = UserData::GetRecentLevel() > level;
    // Sounds and reports kept for the next `state` would pile up over a long autoplay.
    engine::Automation::ClearDrained();
    const long long frames = engine::Time::frameCount() - start;
    Error home = ReturnHome(host);
    // The heap is read back on the home screen, the same moment of every level, for the soak.
    std::cout << "autoplay: " << index << ": level " << level << (won ? " won" : " lost") << " in " << frames
              << " frames, heap " << engine::HeapBytesInUse() / 1024 << " KB" << std::endl;
    return home;
}

Error AutoPlay(engine::GameHost& host, const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return std::string("usage: autoplay LEVELS [LOSE_EVERY]");
    char* end = nullptr;
    long levels = std::strtol(args[0].c_str(), &end, 10);
    if (*end || levels < 1 || levels > 1000000) return "bad level count \"" + args[0] + "\"";
    long loseEvery = 10;
    if (args.size() == 2) {
        loseEvery = std::strtol(args[1].c_str(), &end, 10);
        if (*end || loseEvery < 0) return "bad LOSE_EVERY \"" + args[1] + "\" (0: never lose)";
    }
    int won = 0;
    for (int i = 1; i <= levels; ++i) {
        const int before = UserData::GetRecentLevel();
        if (Error e = PlayOne(host, i, loseEvery > 0 && i % loseEvery == 0)) return e;
        won += UserData::GetRecentLevel() > before ? 1 : 0;
    }
    std::cout << "autoplay: " << levels << " levels, " << won << " won, " << levels - won << " lost"
              << std::endl;
    return std::nullopt;
}

} // namespace

void RegisterAutoPlay() {
    engine::Automation::AddCommand("autoplay", AutoPlay);
}
