#include "bot/FindTime.h"

#include "bot/PlaytestProfile.h"

#include <algorithm>
#include <cmath>

namespace {
// A sliver of a model is hard to tell, but not endlessly so.
constexpr float kLeastShare = 0.15f;
} // namespace

float FindSeconds(const PlaytestProfile& profile, int visibleModels, float share, float noise) {
    const float clutter =
        profile.findBase + profile.findPerModel * static_cast<float>(std::max(visibleModels, 0));
    return clutter / std::clamp(share, kLeastShare, 1.0f) * std::exp(profile.findNoise * noise);
}
