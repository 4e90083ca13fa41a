#include "ShippedFieldFixture.h"
#include "engine/automation/Automation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "play/PlayAutomation.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/ScreensAutomation.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The finger on the biggest shipped heaps: taps beside the heap and strokes as fast as a thumb
// can flick never throw a model out of the field, and the level can still be won after them.
class FingerTest : public ShippedFieldTest {
protected:
    void SetUp() override {
        ShippedFieldTest::SetUp();
        RegisterPlayAutomation();
        RegisterScreensAutomation();
    }

    void Command(const std::string& name, std::vector<std::string> args = {}) {
        const engine::Automation::CommandHandler* run = engine::Automation::FindCommand(name);
        ASSERT_TRUE(run) << name;
        auto error = (*run)(host, args);
        ASSERT_FALSE(error) << *error;
    }

    engine::Vec2 Screen(engine::Vec3 world) const {
        engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Frames, watching how fast the finger makes any model go.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            host.RunFrames(1);
            Qel_GameTra::instance->ForEachFieldModel([&](engine::GameObject& m) {
                if (auto* body = m.GetComponent<engine::Rigidbody>(); body && !body->isKinematic)
                    fastest = std::max(fastest, body->velocity().Length());
            });
        }
    }
    void Tap(engine::Vec3 at) {
        host.QueuePointerDown(Screen(at));
        Run(3);
        host.QueuePointerUp();
        Run(20);
    }
    // Across the field in `frames` frames, pressing at one end and letting go at the other.
    void Stroke(engine::Vec3 from, engine::Vec3 to, int frames) {
        host.QueuePointerDown(Screen(from));
        Run(1);
        for (int i = 1; i <= frames; ++i) {
            host.QueuePointerMove(Screen(engine::Vec3::Lerp(from, to, static_cast<float>(i) / frames)));
            Run(1);
        }
        host.QueuePointerUp();
        Run(20);
    }

    // Every live model of the field lies on the table between the walls.
    void ExpectAllInside(const std::string& when) {
        bool wide = Qel_Game::instance->levelType == 3;
        float halfX = wide ? 11.8f : 7.8f, halfZ = wide ? 5.2f : 7.8f;
        Qel_GameTra::instance->ForEachFieldModel([&](engine::GameObject& m) {
            const Qel_Model* model = m.GetComponent<Qel_Model>();
            if (m.IsDestroying() || !model || !model->IsColliderEnabled()) return;
            engine::Vec3 p = m.position();
            EXPECT_TRUE(std::fabs(p.x) < halfX && std::fabs(p.z) < halfZ && p.y > -0.5f && p.y < 12)
                << when << ": " << m.name() << " at " << p.x << ", " << p.y << ", " << p.z;
        });
    }

    float fastest = 0;
};

TEST_P(FingerTest, NeverThrowsAModelOutAndTheLevelStaysWinnable) {
    int level = GetParam();
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(static_cast<uint64_t>(seed));
        if (seed > 1) Command("home");
        Command("startlevel", {std::to_string(level)});
        host.RunFrames(60 * 3);
        // Four plain taps beside the heap, then flicks across it and round its edge.
        for (engine::Vec3 at : {engine::Vec3{-5, 0, 4}, {5, 0, 4}, {-5, 0, -4}, {5, 0, -4}})
            Tap(at);
        Stroke({-7, 0, 0}, {7, 0, 0}, 3);
        Stroke({0, 0, 7}, {0, 0, -7}, 2);
        Stroke({6, 0, 6}, {-6, 0, -6}, 1);
        host.RunFrames(60 * 3);
        ExpectAllInside("after the finger");
        // Nudged, not thrown: no faster than a model dropping onto the heap.
        EXPECT_LT(fastest, 12.0f);
        fastest = 0;

        int recent = UserData::GetRecentLevel();
        // A wide field is seen through the scroll bar: look left, right and back to the middle.
        for (int frame = 0; frame < 60 * 120 && Qel_Game::instance->gameState != GameState::Result; ++frame) {
            if (frame % 100 == 99)
                Qel_Game::instance->OnCamera_Move(static_cast<float>((frame / 100) % 3) / 2);
            Command("pick");
        }
        EXPECT_EQ(UserData::GetRecentLevel(), recent + 1) << "level " << level << " not won";
    }
}

// A model that got out all the same lands back on the heap, where it can be found.
TEST_F(FingerTest, AModelOutsideTheFieldIsPutBackOnTheHeap) {
    Command("startlevel", {"60"});
    host.RunFrames(60);
    engine::GameObject* stray = Qel_GameTra::instance->m_Target_Tra->GetChild(0);
    for (engine::Vec3 out : {engine::Vec3{40, 1, 0}, {0, 1, -20}, {2, -30, 3}}) {
        stray->SetPosition(out);
        host.RunFrames(60 * 3);
        ExpectAllInside("put back");
        EXPECT_LT(stray->position().y, 8.0f) << "resting on the heap";
    }
}

// The check is skipped while nothing moves; a model carried out of a heap at rest is still seen.
TEST_F(FingerTest, AModelTakenOutOfAHeapAtRestIsPutBack) {
    Command("startlevel", {"60"});
    auto asleep = [] {
        for (const auto& m : Qel_GameTra::instance->m_Model_Tra->children())
            if (auto* body = m->GetComponent<engine::Rigidbody>(); body && !body->IsSleeping()) return false;
        return true;
    };
    for (int frame = 0; frame < 60 * 20 && !asleep(); ++frame)
        host.RunFrames(1);
    ASSERT_TRUE(asleep());
    host.RunFrames(5);
    engine::GameObject* stray = Qel_GameTra::instance->m_Model_Tra->GetChild(0);
    stray->SetPosition({40, 1, 0});
    host.RunFrames(60 * 3);
    ExpectAllInside("put back");
}

// The heap of the report, the largest normal heap, a wide field, the largest drawn level.
INSTANTIATE_TEST_SUITE_P(BiggestHeaps, FingerTest, ::testing::Values(60, 71, 62, 69),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
