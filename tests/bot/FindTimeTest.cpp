/*
 * Checks how the simulated player's search time responds to the number of models in sight, the
 * share of the wanted one that shows, and a noise value. The first test compares times under a
 * hand-made profile, and the second loads the shipped profiles and compares two skills.
 */
#include "bot/FindTime.h"

#include "bot/PlaytestProfile.h"
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The noise factor is not zero, so the last argument of FindSeconds has an effect.
PlaytestProfile Casual() {
    PlaytestProfile p;
    p.findBase = 1.5f;
    p.findPerModel = 0.06f;
    p.findNoise = 0.4f;
    return p;
}

TEST(FindTimeTest, MoreModelsInSightTakeLongerAndABetterViewIsQuicker) {
    const PlaytestProfile p = Casual();
    float last = 0;
    for (int visible : {1, 5, 20, 40, 80}) {
        const float t = FindSeconds(p, visible, 0.8f, 0);
        EXPECT_GT(t, last) << visible << " models in sight";
        last = t;
    }
    // Equal times are allowed here, unlike above, because small shares are treated alike: 0.01 and
    // 0.15 must give the same time.
    last = 1e9f;
    for (float share : {0.05f, 0.2f, 0.5f, 1.0f}) {
        const float t = FindSeconds(p, 30, share, 0);
        EXPECT_LE(t, last) << share << " of the model showing";
        last = t;
    }
    EXPECT_FLOAT_EQ(FindSeconds(p, 30, 0.01f, 0), FindSeconds(p, 30, 0.15f, 0)) << "a sliver is not endless";
    EXPECT_GT(FindSeconds(p, 30, 0.5f, 1), FindSeconds(p, 30, 0.5f, 0));
    EXPECT_LT(FindSeconds(p, 30, 0.5f, -1), FindSeconds(p, 30, 0.5f, 0));
}

TEST(FindTimeTest, ShippedProfilesLoadAndAnExpertIsQuickerThanANovice) {
    // The root has to be set before the profiles load.
    if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
    std::string error;
    auto novice = PlaytestProfile::Load("novice", error);
    auto expert = PlaytestProfile::Load("expert", error);
    ASSERT_TRUE(novice && expert) << error;
    for (int visible : {5, 40})
        EXPECT_LT(FindSeconds(*expert, visible, 0.6f, 0), FindSeconds(*novice, visible, 0.6f, 0));
    EXPECT_LT(expert->pressScatter, novice->pressScatter);
    EXPECT_FALSE(PlaytestProfile::Load("wizard", error));
    EXPECT_NE(error.find("wizard"), std::string::npos);
}

} // namespace
