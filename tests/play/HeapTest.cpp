#include "ShippedFieldFixture.h"
#include "core/StaticData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Button.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped scene and content: the heaps of the biggest levels settle inside their walls.
class HeapTest : public ShippedFieldTest {
protected:
    // The home screen builds the field behind it once loading is over; the start plays that field.
    void StartLevel() {
        ReachHome();
        Qel_Game::instance->OnGame_Start();
    }
    void ReachHome() {
        for (int frame = 0; frame < 600 && !UI_Main::instance; ++frame)
            host.RunFrames(1);
        ASSERT_TRUE(UI_Main::instance);
    }
    // The player's way in: the start button, then the close button of the goal list.
    void PlayFromHome() {
        ReachHome();
        UI_Main::instance->m_StartGame_Btn_Obj->GetComponent<engine::Button>()->onClick.Invoke();
        host.RunFrames(70);
        UI_Main::instance->m_CloseFind_Btn_Obj->GetComponent<engine::Button>()->onClick.Invoke();
        host.RunFrames(40);
        ASSERT_TRUE(UI_Main::instance->isStart);
    }
    std::vector<engine::GameObject*> Models() const {
        std::vector<engine::GameObject*> out;
        Qel_GameTra::instance->ForEachFieldModel([&](engine::GameObject& m) { out.push_back(&m); });
        return out;
    }
    bool Asleep() const {
        for (engine::GameObject* m : Models())
            if (!m->GetComponent<engine::Rigidbody>()->IsSleeping()) return false;
        return true;
    }
};

TEST_P(HeapTest, SettlesOnTheSurfaceInsideTheWalls) {
    UserData::SetRecentLevel(GetParam());
    StartLevel();
    bool wide = Qel_Game::instance->levelType == 3;
    float halfX = wide ? 11.8f : 4.1f, halfZ = 3.2f;
    host.RunFrames(60 * 8);

    int models = 0, moving = 0;
    for (engine::GameObject* m : Models()) {
        ++models;
        engine::Vec3 p = m->position();
        EXPECT_GT(p.y, 0) << m->name() << " fell through the surface";
        EXPECT_LT(std::fabs(p.x), halfX) << m->name();
        EXPECT_LT(std::fabs(p.z), halfZ) << m->name();
        EXPECT_LT(p.y, 6) << m->name() << " rests high above the heap";
        if (m->GetComponent<engine::Rigidbody>()->velocity().Length() > 0.05f) ++moving;
    }
    EXPECT_GT(models, 0);
    EXPECT_LE(moving, models / 20) << "of " << models << " models";
    EXPECT_TRUE(Asleep()) << "the heap still moves";
}

// The finger capsule follows a held pointer over the surface and shoves the models it meets.
TEST_F(HeapTest, TheFingerPushesModelsAside) {
    UserData::SetRecentLevel(1);
    PlayFromHome();
    host.RunFrames(60 * 3);
    engine::GameObject* model = Qel_GameTra::instance->m_Model_Tra->GetChild(0);
    ASSERT_TRUE(Asleep());
    engine::Vec3 before = model->position();
    engine::Camera* camera = engine::Camera::main();
    auto screen = [camera](engine::Vec3 w) {
        engine::Vec3 p = camera->WorldToScreenPoint(w);
        return engine::Vec2{p.x, p.y};
    };
    // From beside the model, across it, and on past it; the stroke starts where the finger
    // would grab no wanted toy (in a dense heap one may lie beside it).
    auto grabsNothing = [camera](engine::Vec2 at) {
        std::vector<engine::RaycastHit> hits;
        engine::Physics::SphereCastAll(camera->ScreenPointToRay(at), UI_Main::instance->radius, 50,
                                       engine::Layers::Mask(StaticData::Model), hits);
        return std::none_of(hits.begin(), hits.end(), [](const engine::RaycastHit& h) {
            const auto* m = h.gameObject ? h.gameObject->GetComponentInParent<Qel_Model>() : nullptr;
            return m && m->isTarget;
        });
    };
    engine::Vec3 from, to;
    bool found = false;
    for (engine::Vec3 way : {engine::Vec3{1.5f, 0, 0}, engine::Vec3{-1.5f, 0, 0}, engine::Vec3{0, 0, 1.5f},
                             engine::Vec3{0, 0, -1.5f}}) {
        from = before - way, to = before + way;
        from.y = to.y = 0;
        if ((found = grabsNothing(screen(from)))) break;
    }
    ASSERT_TRUE(found) << "every way into the model starts on a wanted toy";
    host.QueuePointerDown(screen(from));
    host.RunFrames(2);
    EXPECT_TRUE(Qel_GameTra::instance->m_MouseCapsule_Obj->activeSelf());
    for (int i = 1; i <= 30; ++i) {
        host.QueuePointerMove(screen(engine::Vec3::Lerp(from, to, static_cast<float>(i) / 30)));
        host.RunFrames(1);
    }
    host.QueuePointerUp();
    host.RunFrames(30);
    EXPECT_FALSE(Qel_GameTra::instance->m_MouseCapsule_Obj->activeSelf());
    EXPECT_GT(engine::Vec3::Distance(model->position(), before), 0.5f);
}

// Collecting a model out of a sleeping heap wakes what it touched, and what rested on it falls
// into the gap; a model far away sleeps on, and then the heap goes back to sleep.
TEST_F(HeapTest, APickWakesWhatItHeldNotTheWholeHeap) {
    UserData::SetRecentLevel(71);
    PlayFromHome();
    host.RunFrames(60 * 4);
    ASSERT_TRUE(Asleep());
    // The wanted model with the most models over it.
    Qel_Model* picked = nullptr;
    int most = 0;
    for (const auto& t : Qel_GameTra::instance->m_Target_Tra->children()) {
        engine::Vec3 p = t->position();
        int over = 0;
        for (engine::GameObject* m : Models()) {
            engine::Vec3 q = m->position();
            if (std::hypot(q.x - p.x, q.z - p.z) < 0.8f && q.y > p.y + 0.3f) ++over;
        }
        if (over > most) {
            most = over;
            picked = t->GetComponent<Qel_Model>();
        }
    }
    ASSERT_TRUE(picked) << "no model rests on a wanted one";
    engine::Vec3 gap = picked->gameObject()->position();
    std::vector<std::pair<engine::GameObject*, float>> heights;
    engine::GameObject* far = nullptr;
    auto across = [gap](engine::GameObject* m) {
        return std::hypot(m->position().x - gap.x, m->position().z - gap.z);
    };
    for (engine::GameObject* m : Models()) {
        if (m == picked->gameObject()) continue;
        heights.emplace_back(m, m->position().y);
        if (!far || across(m) > across(far)) far = m;
    }
    auto sleeping = [](engine::GameObject* m) { return m->GetComponent<engine::Rigidbody>()->IsSleeping(); };
    picked->OnDestroyModel();
    host.RunFrames(2);
    EXPECT_FALSE(Asleep());
    int awake = 0;
    for (auto [m, y] : heights)
        awake += sleeping(m) ? 0 : 1;
    EXPECT_LT(awake, static_cast<int>(heights.size()) / 4) << "the pick woke most of the heap";
    std::vector<engine::Vec3> rest;
    for (auto [m, y] : heights)
        rest.push_back(m->position());
    bool farWoke = false;
    float fastest = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        host.RunFrames(1);
        farWoke = farWoke || !sleeping(far);
        for (auto [m, y] : heights)
            fastest = std::max(fastest, m->GetComponent<engine::Rigidbody>()->velocity().Length());
    }
    EXPECT_FALSE(farWoke) << far->name() << ", " << across(far) << " m away, woke";
    // A jostle, never a throw: nothing moves faster than the finger can push.
    EXPECT_LE(fastest, Qel_GameTra::kMouseCapsuleSpeed);
    float drop = 0;
    for (size_t i = 0; i < heights.size(); ++i) {
        auto [m, y] = heights[i];
        drop = std::max(drop, y - m->position().y);
        // Only the gap's neighbours, and what rested on them, slip into it; a toy a few away may
        // settle by millimetres when a neighbour's move brushes it awake, no more.
        if (engine::Vec3::Distance(m->position(), rest[i]) > 0.015f) {
            EXPECT_LT(across(m), 2.5f * static_cast<float>(Qel_Game::instance->heldLevelData()->modelScale))
                << m->name() << " moved";
        }
    }
    EXPECT_GT(drop, 0.1f) << "nothing fell into the gap";
    EXPECT_TRUE(Asleep());
}

// Models asleep wake only by touch, so a model whose support went must not be left asleep in
// the air: after a run of picks, waking every model drops nothing freely. (A model may tip or
// roll from where it rested; that starts slowly, a free fall covers 6 cm in the first 0.1 s.)
class PickedHeapTest : public HeapTest {};

TEST_P(PickedHeapTest, AfterPicksNothingHangsInTheAir) {
    UserData::SetRecentLevel(GetParam());
    PlayFromHome();
    host.RunFrames(60 * 4);
    for (int pick = 0; pick < 12 && Qel_GameTra::instance->m_Target_Tra->childCount() > 0; ++pick) {
        Qel_GameTra::instance->m_Target_Tra->GetChild(0)->GetComponent<Qel_Model>()->OnDestroyModel();
        host.RunFrames(20);
    }
    for (int frame = 0; frame < 60 * 6 && !Asleep(); ++frame)
        host.RunFrames(1);
    ASSERT_TRUE(Asleep());
    std::vector<std::pair<engine::GameObject*, float>> heights;
    for (engine::GameObject* m : Models())
        heights.emplace_back(m, m->position().y);
    // New gravity wakes every body, frozen or not.
    engine::PhysicsWorld::Of(&host.scene())->SetGravity({0, -9.81f, 0});
    host.RunFrames(6);
    float drop = 0;
    engine::GameObject* fell = nullptr;
    for (auto [m, y] : heights)
        if (y - m->position().y > drop) {
            drop = y - m->position().y;
            fell = m;
        }
    EXPECT_LT(drop, 0.04f) << fell->name() << " fell " << drop << " m in the first 0.1 s";
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HeapTest, ::testing::Range(1, 73), LevelName);
INSTANTIATE_TEST_SUITE_P(EveryLevel, PickedHeapTest, ::testing::Range(1, 73), LevelName);

} // namespace
