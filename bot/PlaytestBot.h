#pragma once

#include "bot/PlayerEyes.h"
#include "bot/PlaytestProfile.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>

namespace engine {
class GameHost;
}

// What one level came to, as a playtester writes it down.
struct LevelOutcome {
    int level = 0;
    float clock = 0; // the level's time when play began
    bool won = false;
    float timeLeft = 0; // on the clock at the win
    int revives = 0;
    int props = 0;
    int finds = 0;
    int wrong = 0;     // presses that sent nothing into a box
    float seconds = 0; // of play, from the first moment of the clock to the end
};

// A simulated player: sees the screen through `PlayerEyes`, acts with the times and the
// scatter of its profile, and plays only through the buttons, panels and presses a person
// has. Its own generator makes every choice, so a seed gives the same player every run.
class PlaytestBot {
public:
    PlaytestBot(engine::GameHost& host, const PlaytestProfile& profile, uint64_t seed);

    // No level could start: the energy is empty and the player chose not to watch for more.
    struct NoEnergy {};
    using Result = std::variant<LevelOutcome, NoEnergy, std::string>;
    // From the home screen: starts the current level, plays it to its end and returns home.
    Result PlayLevel();

    // The drawing a probability of the profile stands for.
    bool Roll(float chance);
    const PlaytestProfile& profile() const { return profile_; }

private:
    enum class Video { Watch, Skip };

    void Frame();
    void Wait(float seconds);
    bool WaitUntil(float seconds, const auto& done);
    bool Press(const std::string& target, float seconds = 30);
    bool EnoughEnergy() const;
    bool GetEnergy();
    void PressAt(engine::Vec2 point, int holdFrames);
    engine::Vec2 Scatter(engine::Vec2 aim, float sd);
    int HeapSize() const;

    // The level from its first moment to the win or to the revive panel.
    void PlayField(LevelOutcome& outcome);
    bool UseProps(const PlayerView& view, float sinceFind, LevelOutcome& outcome);
    void FollowHint(LevelOutcome& outcome);
    void Dig(const PlayerView& view);
    bool Pan();
    bool Revive(LevelOutcome& outcome);
    void AfterWin();

    engine::GameHost& host_;
    PlaytestProfile profile_;
    PlayerEyes eyes_;
    std::mt19937_64 rng_;
    Video video_ = Video::Watch; // what the player does with the next rewarded video
    float extraTimeAt_ = 0;      // level seconds of the last extra time
};
