#pragma once

#include "engine/services/AnalyticsFileReader.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a level designer reads from simulated players' analytics files (the playtest reports):
// per level and skill how often it is won, with how much clock left, how many revives, props,
// finds per minute and wrong picks; how far the cohort gets by each day; the levels that look
// too hard or too easy; and two cohorts (two tunings) side by side. Written as one HTML page.
class BalanceReport {
public:
    struct LevelStats {
        int plays = 0;
        int wins = 0;
        double timeLeftAtWin = 0; // sums, divided on the page
        double clockAtWin = 0;
        int revives = 0;
        int props = 0;
        int finds = 0;
        int wrong = 0;
        double seconds = 0;
        double WinRate() const { return plays ? static_cast<double>(wins) / plays : 0; }
    };
    struct Flag {
        int level = 0;
        std::string why;
    };
    // One cohort: its players' files, read together.
    struct Arm {
        std::string name;
        int players = 0;
        int skippedLines = 0;
        std::map<std::string, std::map<int, LevelStats>> bySkill; // skill name -> level -> stats
        std::map<int, LevelStats> all;                            // every skill together
        // The level each player has reached (the next one to play) at the end of each day.
        std::vector<std::map<std::string, int>> reachedByDay; // [day - 1]: run -> level
        std::vector<Flag> flags;
        // Share of the players at level `level` or beyond at the end of `day` (from 1).
        double Reached(int day, int level) const;
        int LastLevel() const;
    };

    // Adds one arm from the analytics files of its players.
    void AddArm(const std::string& name, const std::vector<engine::AnalyticsFileContent>& players);

    // The page, with `chartLibrary` (the charting script) inside it so it opens anywhere.
    std::string Html(std::string_view chartLibrary) const;

    // A level is flagged hard when its win rate falls by more than this from the level before,
    static constexpr double kDropPoints = 0.20;
    // and easy when at least this share wins with at least this share of its clock left;
    static constexpr double kEasyWins = 0.95;
    static constexpr double kEasyClockLeft = 0.5;
    // a level needs this many plays to be judged.
    static constexpr int kLeastPlays = 5;

    std::vector<Arm> arms;
};
