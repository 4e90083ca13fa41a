#pragma once

#include "engine/scene/Reflection.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// One kind of simulated player, as `Config/PlaytestProfile` describes it (the file's "about"
// member says what each field means). The times are a typical player's; `spread` varies them
// from player to player.
struct PlaytestProfile {
    std::string name;
    float readGoals = 0;
    float findBase = 0;
    float findPerModel = 0;
    float findNoise = 0;
    float minShare = 0;
    float mixUp = 0;
    float pressScatter = 0;
    int holdFrames = 0;
    float digAfter = 0;
    float hintAfter = 0;
    float extraTimeBelow = 0;
    int magnetAbove = 0;
    float reviveGold = 0;
    float reviveVideo = 0;
    float watchVideo = 0;
    float doubleStars = 0;
    float energyVideo = 0;
    float churnPerLoss = 0;
    float churnEmptyEnergy = 0;
    float churnPerDay = 0;
    float sessionsPerDay = 0;
    int sessionLevels = 0;
    float spread = 0;

    static void Reflect(engine::Fields<PlaytestProfile>& f) {
        f.Add("name", &PlaytestProfile::name)
            .Add("readGoals", &PlaytestProfile::readGoals)
            .Add("findBase", &PlaytestProfile::findBase)
            .Add("findPerModel", &PlaytestProfile::findPerModel)
            .Add("findNoise", &PlaytestProfile::findNoise)
            .Add("minShare", &PlaytestProfile::minShare)
            .Add("mixUp", &PlaytestProfile::mixUp)
            .Add("pressScatter", &PlaytestProfile::pressScatter)
            .Add("holdFrames", &PlaytestProfile::holdFrames)
            .Add("digAfter", &PlaytestProfile::digAfter)
            .Add("hintAfter", &PlaytestProfile::hintAfter)
            .Add("extraTimeBelow", &PlaytestProfile::extraTimeBelow)
            .Add("magnetAbove", &PlaytestProfile::magnetAbove)
            .Add("reviveGold", &PlaytestProfile::reviveGold)
            .Add("reviveVideo", &PlaytestProfile::reviveVideo)
            .Add("watchVideo", &PlaytestProfile::watchVideo)
            .Add("doubleStars", &PlaytestProfile::doubleStars)
            .Add("energyVideo", &PlaytestProfile::energyVideo)
            .Add("churnPerLoss", &PlaytestProfile::churnPerLoss)
            .Add("churnEmptyEnergy", &PlaytestProfile::churnEmptyEnergy)
            .Add("churnPerDay", &PlaytestProfile::churnPerDay)
            .Add("sessionsPerDay", &PlaytestProfile::sessionsPerDay)
            .Add("sessionLevels", &PlaytestProfile::sessionLevels)
            .Add("spread", &PlaytestProfile::spread);
    }

    // The profile named `name` in `Config/PlaytestProfile`, or none (with the reason in `error`).
    static std::optional<PlaytestProfile> Load(const std::string& name, std::string& error);
    // One player of this kind: the times and the scatter scaled by one draw of the spread, so a
    // quick player is quick at everything.
    PlaytestProfile OnePlayer(std::mt19937_64& rng) const;
};

struct PlaytestProfileConfig {
    std::vector<PlaytestProfile> profiles;
    static void Reflect(engine::Fields<PlaytestProfileConfig>& f) {
        f.Add("profiles", &PlaytestProfileConfig::profiles);
    }
};
