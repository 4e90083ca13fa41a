/*
 * Checks two fliers that carry a reward across the screen: one adds an item to the player's
 * holdings, the other adds stars to the level's count, both at the start of the flight and not on
 * landing. The tests start a flight with OnAnimInit on the running application root, then step
 * frames to compare position, scale and the moment of the callback. They differ at the end: the
 * item flier is already being destroyed when its callback runs, the star flier is not.
 */
#include "core/CoreFixture.h"
#include "engine/tween/TweenManager.h"
#include "profile/UserData.h"
#include "ui/AddItem_Anim.h"
#include "ui/AddStar_Anim.h"

#include <array>
#include <cmath>

using namespace engine;

namespace {

// The fliers over a started application root, with tweens running.
class RewardFlierTest : public CoreTest {
protected:
    void SetUp() override {
        // The base set-up goes first, since the rest builds on its scene and started root.
        CoreTest::SetUp();
        hud = scene.CreateObject("Hud");
        UserData::SetPower(0);
    }

    // Gold, energy, model 3, hints, clock freezes, magnets, extra times.
    static std::array<int, 7> Holdings() {
        // The order follows the item kinds 0 to 6, so a kind serves directly as an index into this
        // array.
        return {UserData::GetGold(),
                UserData::GetPower(),
                PreferenceStore::Instance().GetInt("Model_3", 0),
                UserData::GetHintNum(),
                UserData::GetCoolTimeNum(),
                UserData::GetMagnetNum(),
                UserData::GetAddLevelTimeNum()};
    }

    TweenManager tweens{loop};
    GameObject* hud = nullptr;
};

} // namespace

TEST_F(RewardFlierTest, ItemFlierGrantsItsKindBeforeTheFlightBegins) {
    // Kind 2 sets the model's entry to 1 whatever the amount; other kinds add the amount.
    for (int type = -1; type <= 7; ++type) {
        std::array<int, 7> before = Holdings();
        GameObject* icon = scene.CreateObject("Icon");
        icon->AddComponent<AddItem_Anim>()->OnAnimInit({0, 0, 0}, {500, 500, 0}, hud, type, 3, nullptr);
        Destroy(icon); // a flight cut short keeps its grant
        Frames(1);
        // The expectation starts from the holdings of this round, as earlier grants add up. Types
        // -1 and 7 lie outside the known kinds and must leave it unchanged.
        std::array<int, 7> expected = before;
        if (type == 2)
            expected[2] = 1;
        else if (type >= 0 && type <= 6)
            expected[static_cast<size_t>(type)] += 3;
        EXPECT_EQ(Holdings(), expected) << "type " << type;
    }
}

TEST_F(RewardFlierTest, ItemFlierHopsPausesFliesThenGoesBeforeItsCallback) {
    GameObject* icon = scene.CreateObject("Icon");
    // A scale of 2 shows that the grow-in ends at 1, not at the scale the icon had before.
    icon->SetLocalScale({2, 2, 2});
    Handle<GameObject> handle = icon;
    int calls = 0;
    bool goneFirst = false;
    icon->AddComponent<AddItem_Anim>()->OnAnimInit({300, 600, 5}, {900, 100, 0}, hud, -1, 0, [&] {
        ++calls;
        goneFirst = handle->IsDestroying();
    });
    EXPECT_EQ(icon->parent(), hud);
    EXPECT_EQ(icon->localScale(), Vec3(0, 0, 0));
    // The start is scattered by up to 200 in x and y, so later positions are measured from where
    // the icon really is.
    Vec3 start = icon->position();
    EXPECT_LE(std::abs(start.x - 300), 200);
    EXPECT_LE(std::abs(start.y - 600), 200);
    EXPECT_EQ(start.z, 5);

    Frames(2, 0.1f); // the hop of 0.2 s, with the grow-in beside it
    EXPECT_NEAR(icon->position().x, start.x - 50, 1e-3f);
    EXPECT_NEAR(icon->position().y, start.y - 200, 1e-3f);
    EXPECT_EQ(icon->localScale(), Vec3(1, 1, 1));
    Frames(2, 0.1f); // the pause
    EXPECT_NEAR(icon->position().x, start.x - 50, 1e-3f);
    // Hop and pause took 0.4 s. Another 0.4 s of flight is not enough to land; the frame that
    // reaches 0.9 s is.
    Frames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(goneFirst);
    EXPECT_FALSE(handle);
}

TEST_F(RewardFlierTest, StarFlierCountsItsStarsWhenItSetsOff) {
    config->stageCache->star = 4;
    GameObject* star = scene.CreateObject("Star");
    Handle<GameObject> handle = star;
    int starsAtLanding = -1;
    bool presentAtCallback = false;
    star->AddComponent<AddStar_Anim>()->OnAnimInit({100, 200, 0}, {700, 1800, 0}, hud, 3, [&] {
        starsAtLanding = config->stageCache->star;
        presentAtCallback = handle && !handle->IsDestroying();
        EXPECT_EQ(handle->position(), Vec3(700, 1800, 0));
    });
    // 4 + 3, counted before a frame has run. The callback reads 7 as well, so landing adds nothing
    // more.
    EXPECT_EQ(config->stageCache->star, 7);
    EXPECT_EQ(star->position(), Vec3(100, 200, 0));
    EXPECT_EQ(star->localScale(), Vec3(0, 0, 0));
    Frames(1, 0.1f);
    // The hop of 50 left and 200 down is over after 0.1 s. This flier does not scatter its start,
    // so exact positions can be compared.
    EXPECT_EQ(star->position(), Vec3(50, 0, 0));
    Frames(5, 0.1f); // 0.6 s of its 0.7 s
    EXPECT_EQ(starsAtLanding, -1);
    Frames(1, 0.1f);
    EXPECT_EQ(starsAtLanding, 7);
    EXPECT_TRUE(presentAtCallback);
    EXPECT_FALSE(handle);
}
