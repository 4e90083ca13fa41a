/*
 * Checks what the simulated player can see in a running level: the kinds the goal boxes ask for
 * and the models that show enough of themselves. The fixture starts a level and runs it for some
 * seconds, then PlayerEyes looks at the scene and the result is compared with the game's own
 * lists. The `eyes` member remembers boxes between looks, so a test that needs a view without
 * memory makes a new one.
 */
#include "bot/PlayerEyes.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Visibility.h"
#include "engine/render/Camera.h"
#include "play/Qel_Model.h"
#include "screens/MainLoopFixture.h"

#include <algorithm>

namespace {

class PlayerEyesTest : public MainLoopTest {
protected:
    // Gathers the children of both holders, targets and other models alike. The holders keep
    // ownership, so the pointers are good only while the models exist.
    static std::vector<engine::GameObject*> HeapModels() {
        std::vector<engine::GameObject*> models;
        Qel_GameTra* tra = Qel_GameTra::instance;
        for (engine::GameObject* holder : {tra->m_Target_Tra.Get(), tra->m_Model_Tra.Get()})
            for (const auto& child : holder->children())
                models.push_back(child.get());
        return models;
    }
    PlayerEyes eyes;
    static engine::Vec3 Eye() { return engine::Camera::main()->gameObject()->position(); }
    // A positive z means in front of the camera. The limits enclose the middle part of the screen.
    static bool OnScreen(const engine::GameObject& g) {
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(g.position());
        return s.z > 0 && s.x > 100 && s.x < 980 && s.y > 600 && s.y < 1500;
    }
    // Takes off the field every model that a ray from the camera meets before `model`.
    static void DigOut(const engine::GameObject& model) {
        // Each cast removes the nearest model in the way, so the next one gets further. The loop
        // for a point ends when the ray meets nothing, something that is no model, or the wanted
        // model itself, and after 60 casts at the latest.
        for (engine::Vec3 p : engine::SamplePoints(model))
            for (int cleared = 0; cleared < 60; ++cleared) {
                // The ray stops at the sample point, so what lies behind it is not taken off.
                auto hit = engine::Physics::Raycast(Eye(), (p - Eye()).Normalized(), (p - Eye()).Length());
                Qel_Model* in = hit ? hit->gameObject->GetComponentInParent<Qel_Model>() : nullptr;
                if (!in || in->gameObject() == &model) break;
                in->gameObject()->SetActive(false);
            }
    }
};

TEST_F(PlayerEyesTest, SeesTheBoxesKindsAndOnlyTheModelsThatShow) {
    Start(1);
    Play();
    Seconds(2);
    PlayerView view = eyes.Look(host.scene(), 0.25f);
    std::vector<int> shown = game->boxIDList, read = view.wantedKinds;
    // Sorting makes the order of the boxes irrelevant while duplicates still count: two boxes of
    // one kind must be read as two.
    std::sort(shown.begin(), shown.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, shown) << "the wanted kinds are the ones the goal boxes show";
    const auto models = HeapModels();
    ASSERT_FALSE(view.models.empty());
    EXPECT_LT(view.models.size(), models.size()) << "part of the heap lies under the rest";
    for (const SeenModel& s : view.models)
        EXPECT_GE(s.share, 0.25f);

    // A model in the middle of the screen that nothing of shows: the heap covers it.
    auto buried = std::find_if(models.begin(), models.end(), [&](engine::GameObject* m) {
        // The look uses a threshold of 0.01 instead of 0.25, so a model that shows just a little
        // is not taken for a buried one.
        return OnScreen(*m) && eyes.Look(host.scene(), 0.01f).ShareOf(m) == 0;
    });
    // The search may reach the end of the list, which must not be dereferenced below.
    ASSERT_NE(buried, models.end()) << "no model lies under the heap";
    DigOut(**buried);
    EXPECT_GT(eyes.Look(host.scene(), 0.25f).ShareOf(*buried), 0.25f) << "once dug out it shows";
}

// On a wide field the boxes scroll with the view; a player still knows what the ones out of sight want.
TEST_F(PlayerEyesTest, ABoxOutOfSightStaysInMind) {
    Start(22);
    Play();
    Seconds(2);
    std::vector<int> shown = game->boxIDList;
    std::sort(shown.begin(), shown.end());
    // Takes the view by value, so sorting does not disturb the caller's copy.
    auto kinds = [](PlayerView v) {
        std::sort(v.wantedKinds.begin(), v.wantedKinds.end());
        return v.wantedKinds;
    };
    ASSERT_EQ(kinds(eyes.Look(host.scene(), 0.25f)), shown);
    bool someOutOfSight = false;
    for (float end : {0.0f, 1.0f, 0.0f}) {
        ui->m_Map_Scrollbar->SetValue(end);
        Seconds(1.5f);
        // These eyes have no earlier look to draw on and report just the boxes on screen now. If
        // they saw every box at each end of the scroll, the check on the remembered ones would
        // prove nothing.
        PlayerEyes fresh;
        someOutOfSight |= kinds(fresh.Look(host.scene(), 0.25f)).size() < shown.size();
        EXPECT_EQ(kinds(eyes.Look(host.scene(), 0.25f)), shown) << "scrolled to " << end;
    }
    EXPECT_TRUE(someOutOfSight) << "every box stayed on screen: the level is not wide";
}

TEST_F(PlayerEyesTest, NothingOfTheHeapIsSeenThroughAPanel) {
    Start(1);
    Play();
    Seconds(2);
    // Models must be visible before the panel opens, or finding none afterwards would not show
    // that the panel hides them.
    ASSERT_FALSE(eyes.Look(host.scene(), 0.25f).models.empty());
    Click(ui->m_Pause_Btn_Obj);
    Seconds(1);
    ASSERT_TRUE(UIManager::GetUi(UIID::UI_Pause)->activeSelf());
    EXPECT_TRUE(eyes.Look(host.scene(), 0.25f).models.empty());
}

} // namespace
