#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/physics/Visibility.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Canvas.h"
#include "play/PlayAutomation.h"
#include "play/Qel_Model.h"
#include "ui/DragGuide_Anim.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The drag-to-dig guide: from the third level on, the first level that starts with a wanted
// model buried under the heap draws a stroke across it; the clock waits until the player touches
// the field, the touch itself goes through, and the guide never comes back to that profile.
class DigGuideTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        UserData::SetInfinitePower(3600); // energy for every start of the test
    }

    // The wanted models of the boxes on screen that nothing of shows from the camera.
    std::vector<engine::GameObject*> Buried() const {
        std::vector<engine::GameObject*> buried;
        engine::Camera* camera = engine::Camera::main();
        const auto& kinds = game->boxIDList;
        for (const auto& child : Qel_GameTra::instance->m_Target_Tra->children()) {
            const auto* model = child->GetComponent<Qel_Model>();
            if (child->IsDestroying() || std::find(kinds.begin(), kinds.end(), model->modelID) == kinds.end())
                continue;
            engine::Vec3 s = camera->WorldToScreenPoint(child->position());
            engine::Vec2 size = engine::Canvas::size();
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) continue;
            if (!Seen(*child)) buried.push_back(child.get());
        }
        return buried;
    }
    static bool Seen(const engine::GameObject& model) {
        return !engine::VisiblePoints(engine::Camera::main()->gameObject()->position(), model,
                                      engine::SamplePoints(model), engine::Layers::Mask(StaticData::Model))
                    .empty();
    }
    // The current profile level played from the home screen.
    void PlayLevel(int level) {
        UserData::SetRecentLevel(level);
        ui->Init();
        host.RunFrames(2);
        Play();
    }
    bool GuideShown() const { return Shown(ui->m_Hand_Obj_4); }
    DragGuide_Anim& Stroke() const { return *ui->m_Hand_Obj_4->GetComponent<DragGuide_Anim>(); }
    engine::Vec2 StrokeFrom() const {
        engine::Vec3 p = ui->m_Hand_Obj_4->position();
        return {p.x, p.y};
    }
    engine::Vec2 StrokeTo() const { return StrokeFrom() + engine::Vec2{Stroke().length, 0}; }
    // The buried wanted model the shown stroke runs across.
    engine::GameObject* StrokeTarget() const {
        float lo = std::min(StrokeFrom().x, StrokeTo().x), hi = std::max(StrokeFrom().x, StrokeTo().x);
        for (engine::GameObject* m : Buried()) {
            engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(m->position());
            if (s.x > lo && s.x < hi && std::fabs(s.y - StrokeFrom().y) < 5) return m;
        }
        return nullptr;
    }
    // Plays levels from `first` until one shows the guide; the level, or 0 when none up to `last` did.
    int PlayToTheGuide(int first, int last) {
        for (int level = first; level <= last; ++level) {
            PlayLevel(level);
            bool buried = !Buried().empty();
            EXPECT_EQ(GuideShown(), buried)
                << "level " << level << ": shown exactly when a wanted model is buried";
            if (GuideShown()) return level;
        }
        return 0;
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
        host.QueuePointerDown(from);
        host.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(frames);
            host.QueuePointerMove(from + (to - from) * t);
            host.RunFrames(1);
        }
        host.QueuePointerUp();
        host.RunFrames(30);
    }
};

TEST_F(DigGuideTest, ShowsOnceWhereAWantedModelLiesBuriedAndHoldsTheClockUntilTheFieldIsTouched) {
    Start(1);
    // The press guides' levels teach the press alone, buried models or not.
    for (int level : {1, 2}) {
        PlayLevel(level);
        EXPECT_FALSE(GuideShown()) << "level " << level;
    }
    int level = PlayToTheGuide(3, 8);
    ASSERT_NE(level, 0) << "no level from 3 to 8 started with a wanted model buried";

    EXPECT_TRUE(StrokeTarget()) << "the stroke crosses a buried wanted model";
    EXPECT_GT(std::fabs(Stroke().length), 150) << "a stroke, not a tap";

    // The clock waits while the guide shows, and the screen stays live.
    float clock = ui->curLevelTime;
    Seconds(3);
    EXPECT_FLOAT_EQ(ui->curLevelTime, clock);
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_TRUE(GuideShown());

    // A press on a wanted model that shows puts the guide away and grabs the model all the same.
    std::optional<engine::Vec2> point = FindPickPoint(host);
    ASSERT_TRUE(point);
    size_t targets = Qel_GameTra::instance->m_Target_Tra->children().size();
    host.QueuePointerDown(*point);
    host.RunFrames(2);
    EXPECT_FALSE(GuideShown());
    host.QueuePointerUp();
    Seconds(1);
    EXPECT_EQ(Qel_GameTra::instance->m_Target_Tra->children().size(), targets - 1)
        << "the press went through";
    EXPECT_LT(ui->curLevelTime, clock - 0.9f) << "the clock runs again";
    EXPECT_TRUE(UserData::IsDigGuide());

    // Never again for this profile: the same level and the next ones, buried models or not.
    bool anyBuried = false;
    for (int again = level; again <= level + 3; ++again) {
        PlayLevel(again);
        anyBuried = anyBuried || !Buried().empty();
        EXPECT_FALSE(GuideShown()) << "level " << again;
    }
    EXPECT_TRUE(anyBuried) << "a level where the guide would have shown";
}

// Following the stroke the guide draws digs the buried model out in a few strokes; the first
// stroke is the touch that puts the guide away.
TEST_F(DigGuideTest, TheShownStrokeDigsTheBuriedModelOut) {
    Start(1);
    ASSERT_NE(PlayToTheGuide(3, 8), 0);
    engine::Handle<engine::GameObject> model(StrokeTarget());
    ASSERT_TRUE(model);
    engine::Vec2 from = StrokeFrom(), to = StrokeTo();
    int strokes = 0;
    for (; strokes < 3 && model && !model->IsDestroying() && !Seen(*model); ++strokes) {
        if (strokes % 2 == 0)
            Drag(from, to, 40);
        else
            Drag(to, from, 40);
        EXPECT_FALSE(GuideShown());
    }
    ASSERT_TRUE(model && !model->IsDestroying());
    EXPECT_TRUE(Seen(*model)) << "still buried after " << strokes << " strokes";
}

} // namespace
