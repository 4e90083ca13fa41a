#include "bot/PlaytestProfile.h"

#include "engine/resources/Record.h"

#include <algorithm>
#include <cmath>

namespace {
// However players of one profile differ, none is more than this many times as quick or as slow
// as its typical player.
constexpr float kMostFactor = 3.0f;
} // namespace

std::optional<PlaytestProfile> PlaytestProfile::Load(const std::string& name, std::string& error) {
    auto config = engine::LoadRecord<PlaytestProfileConfig>("Config/PlaytestProfile", &error);
    if (!config) {
        if (error.empty()) error = "no Config/PlaytestProfile";
        return std::nullopt;
    }
    for (const auto& p : config->profiles)
        if (p.name == name) return p;
    error = "no playtest profile \"" + name + "\"";
    return std::nullopt;
}

PlaytestProfile PlaytestProfile::OnePlayer(std::mt19937_64& rng) const {
    std::normal_distribution<float> gauss(0, spread);
    const float factor = std::clamp(std::exp(gauss(rng)), 1 / kMostFactor, kMostFactor);
    PlaytestProfile p = *this;
    p.readGoals *= factor;
    p.findBase *= factor;
    p.findPerModel *= factor;
    p.pressScatter *= factor;
    return p;
}
