/*
 * Checks picking through pointer events sent in at screen positions, as a finger would make them:
 * a press looks for a model, holding keeps or drops the grab, and a release sends a wanted model
 * to its box, does nothing or costs a try. Press(), MoveTo() and Release() each queue one event
 * and run one frame, so tests that need a press and release in the same frame queue them directly.
 * Recording is on so that sounds and vibrations can be checked, and ui->grabbedModel() shows the
 * grab between steps.
 */
#include "PlayFixture.h"
#include "engine/automation/Automation.h"

#include <algorithm>

namespace {

class PickingTest : public PlayFixture {
protected:
    void TearDown() override {
        // Recording is a static switch that would carry over into later tests, so it is turned off
        // here.
        engine::Automation::SetRecording(false);
        PlayFixture::TearDown();
    }
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Automation::SetRecording(true);
        engine::Automation::ClearDrained();
        // Box i gets kind i + 1, matching the lists the tests hand to StartPlay.
        for (int i = 0; i < kBoxes; ++i) {
            ui->m_Find_Tra[static_cast<size_t>(i)]->SetActive(true);
            ui->m_Find_Tra[static_cast<size_t>(i)]->GetComponent<UI_Play_Find_Item>()->Init(i + 1, 5);
        }
    }
    void Press(engine::Vec3 world) {
        host.QueuePointerDown(ScreenOf(world));
        Frames(1);
    }
    void MoveTo(engine::Vec3 world) {
        host.QueuePointerMove(ScreenOf(world));
        Frames(1);
    }
    void Release() {
        host.QueuePointerUp();
        Frames(1);
    }
    int CollectedIn(int box) const { return tra->m_BoxModel_Tra[static_cast<size_t>(box)]->childCount(); }
    // What the frames since the last look played or vibrated, as the driver's snapshot shows it.
    static bool Recorded(const char* section, const std::string& what) {
        // The snapshot is taken before the store is cleared. A look therefore uses up what was
        // recorded: a second call for the same frames finds nothing, even if it asks for another
        // sound.
        engine::SnapshotValue s = engine::Automation::Snapshot();
        engine::Automation::ClearDrained();
        for (const auto& v : s.Get(section)->AsArray())
            if (v.AsString() == what) return true;
        return false;
    }
    static bool Played(const std::string& clip) { return Recorded("sounds", clip); }
};

TEST_F(PickingTest, PressHoldAndReleaseSendTheWantedModelToItsBox) {
    StartPlay({1, 2, 3});
    Qel_Model* m = AddModel(2, true, {1, 0.5f, 1});
    Press({1, 0.5f, 1});
    EXPECT_EQ(ui->grabbedModel(), m->gameObject());
    EXPECT_TRUE(marker->activeSelf()) << "the marker follows the finger";
    Frames(2);
    Release();
    EXPECT_EQ(ui->grabbedModel(), nullptr);
    EXPECT_EQ(m->gameObject()->parent(), tra->m_BoxModel_Tra[1].Get());
    EXPECT_EQ(ui->m_Find_Tra[1]->GetComponent<UI_Play_Find_Item>()->curNum, 1);
    // Child 1 of the marker is the cross and child 2 the tick.
    EXPECT_TRUE(marker->GetChild(2)->activeSelf()) << "tick";
    EXPECT_TRUE(Played("Sounds/Tick"));
    EXPECT_FALSE(tra->m_MouseCapsule_Obj->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(marker->activeSelf()) << "hidden half a second after the release";
}

TEST_F(PickingTest, ATapWithinOneFrameStillCollects) {
    StartPlay({1});
    Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
    // No frame runs between the two events, so a single update has to make the grab and act on the
    // release.
    host.QueuePointerDown(ScreenOf({0, 0.5f, 0}));
    host.QueuePointerUp();
    Frames(1);
    EXPECT_EQ(m->gameObject()->parent(), tra->m_BoxModel_Tra[0].Get());
}

// The held model stands out of the heap: its look comes nearer the camera and grows while its
// body stays where physics has it, and it drops back exactly when let go, collected or not.
TEST_F(PickingTest, TheHeldModelStandsLiftedUntilLetGo) {
    for (bool collected : {true, false}) {
        SCOPED_TRACE(collected ? "released into its box" : "slid off");
        StartPlay({1});
        Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
        // The lift acts on the model's children, so this part shows it, while the model's own
        // position must stay as it is.
        engine::GameObject* part = Make("Part", m->gameObject());
        part->SetLocalPosition({0, 0.2f, 0});
        engine::Vec3 eye = camera->position(), rest = part->position(), body = m->gameObject()->position();
        Press({0, 0.5f, 0});
        Frames(10);
        EXPECT_LT(engine::Vec3::Distance(eye, part->position()), engine::Vec3::Distance(eye, rest) - 1.5f);
        EXPECT_GT(part->localScale().x, 1.2f);
        EXPECT_EQ(m->gameObject()->position(), body) << "the body is not moved";
        if (collected) {
            Release();
        } else {
            MoveTo({6, 0.5f, 6});
            EXPECT_EQ(ui->grabbedModel(), nullptr);
        }
        // Compared exactly and right after the frame that ends the grab: the part is put back in
        // one step, and repeated grabs cannot add up to a drift.
        EXPECT_EQ(part->localPosition(), (engine::Vec3{0, 0.2f, 0}));
        EXPECT_EQ(part->localScale(), engine::Vec3::One());
        // In this round the finger is still down, so the press is ended here.
        if (!collected) Release();
    }
}

// A model nobody wants costs no try, but the player sees and hears that it was the wrong one.
TEST_F(PickingTest, AOneFrameTapOnAModelNotWantedCostsNoTryButSaysSo) {
    // Kind 5 is in no box, so a model flagged as a target gets the same answer as a distractor.
    for (bool target : {false, true}) {
        SCOPED_TRACE(target ? "queued target" : "distractor");
        StartPlay({1});
        ui->curTriesNum = 3;
        Qel_Model* m = AddModel(5, target, {0, 0.5f, 0});
        engine::Vec3 rest = marker->GetChild(1)->localPosition();
        host.QueuePointerDown(ScreenOf({0, 0.5f, 0}));
        host.QueuePointerUp();
        Frames(1);
        EXPECT_EQ(ui->curTriesNum, 3);
        EXPECT_TRUE(Played("Sounds/Fail"));
        EXPECT_TRUE(marker->activeSelf() && marker->GetChild(1)->activeSelf())
            << "the cross under the finger";
        EXPECT_NE(marker->GetChild(1)->localPosition().x, rest.x) << "the cross shakes";
        Seconds(0.6f);
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(marker->GetChild(1)->localPosition().x, rest.x) << "and comes to rest";
        // The next round puts its model on the same spot, where this one would still be met by the
        // press.
        engine::Destroy(m->gameObject());
        Frames(1);
    }
}

// A box turning over pauses picking; a press in that moment is kept, not lost.
TEST_F(PickingTest, APressDuringABoxTurnoverActsWhenPlayGoesOn) {
    for (bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "tapped during the turnover" : "held through it");
        StartPlay({1});
        Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
        // The state is set directly, as a turnover leaves it. The press comes after that and must
        // be remembered until play goes on, together with the release if there was one.
        game->gameState = GameState::Pause;
        Press({0, 0.5f, 0});
        if (letGo) Release();
        Frames(3);
        EXPECT_EQ(m->gameObject()->parent(), tra->m_Target_Tra.Get()) << "nothing happens while paused";
        game->gameState = GameState::Playing;
        // One frame is enough for the kept input: a tap collects at once, while a finger still
        // down just takes the grab and collects on its release.
        Frames(1);
        if (!letGo) {
            EXPECT_EQ(ui->grabbedModel(), m->gameObject());
            Release();
        }
        EXPECT_EQ(m->gameObject()->parent(), tra->m_BoxModel_Tra[0].Get());
        Seconds(0.6f);
    }
}

TEST_F(PickingTest, APressOnADistractorGrabsNothingAndTheCapsuleFollows) {
    StartPlay({1});
    AddModel(5, false, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    EXPECT_EQ(ui->grabbedModel(), nullptr) << "the single ray's distractor is dropped by the hold step";
    MoveTo({2, 0, 2});
    EXPECT_TRUE(tra->m_MouseCapsule_Obj->activeSelf());
    engine::Vec3 at = tra->m_MouseCapsule_Obj->position();
    // The tolerance covers the way from world to screen and back onto the surface.
    EXPECT_NEAR(at.x, 2, 1e-2);
    EXPECT_NEAR(at.y, 0, 1e-2) << "on the play surface";
    EXPECT_NEAR(at.z, 2, 1e-2);
    Release();
    EXPECT_EQ(ui->curTriesNum, 0) << "no penalty";
    EXPECT_FALSE(tra->m_MouseCapsule_Obj->activeSelf());
}

TEST_F(PickingTest, TheSphereGrabsAWantedModelBesideTheFinger) {
    StartPlay({1});
    Qel_Model* m = AddModel(1, true, {1.1f, 0.5f, 0});
    // The press lands 1.1 beside the model's centre, so the grab has to come from the wider sphere
    // cast, not from the ray under the finger.
    Press({0, 0.5f, 0});
    EXPECT_EQ(ui->grabbedModel(), m->gameObject());
}

TEST_F(PickingTest, AQueuedKindCannotBeGrabbed) {
    // The second list is the queue: kind 4 is a target of the level, but no box shows it yet.
    StartPlay({1}, {4});
    AddModel(4, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    EXPECT_EQ(ui->grabbedModel(), nullptr);
    Release();
    EXPECT_EQ(KindsUnder(tra->m_Target_Tra.Get()), std::vector<int>{4});
}

TEST_F(PickingTest, SlidingOffTheModelAndReleasingSendsNothing) {
    StartPlay({1});
    Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    ASSERT_EQ(ui->grabbedModel(), m->gameObject());
    MoveTo({5, 0.5f, 5});
    EXPECT_EQ(ui->grabbedModel(), nullptr);
    Release();
    EXPECT_EQ(m->gameObject()->parent(), tra->m_Target_Tra.Get());
    EXPECT_EQ(ui->curTriesNum, 0);
    EXPECT_FALSE(Played("Sounds/Fail")) << "letting go of a wanted model is no mistake";
}

TEST_F(PickingTest, AnotherWantedModelCastFirstDropsTheGrab) {
    StartPlay({1, 2});
    Qel_Model* a = AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    ASSERT_EQ(ui->grabbedModel(), a->gameObject());
    a->isTarget = false; // the next cast meets only the other one
    // The finger has not moved, yet the cast now meets a wanted model other than the grabbed one.
    // The grab is dropped and does not pass to the new model.
    AddModel(2, true, {0.6f, 0.5f, 0});
    Frames(1);
    EXPECT_EQ(ui->grabbedModel(), nullptr);
}

TEST_F(PickingTest, APauseStopsPickingAndTheNextPressClearsAStaleGrab) {
    StartPlay({1});
    Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    game->OnGame_Pause();
    // This press began before the pause, so its release falls into the pause and is not acted on.
    // The grab stays until the next press, which starts afresh; made on an empty spot, it leaves
    // nothing to send.
    Release();
    EXPECT_EQ(ui->grabbedModel(), m->gameObject()) << "the release was not seen";
    game->gameState = GameState::Playing;
    Press({6, 0, 6});
    EXPECT_EQ(ui->grabbedModel(), nullptr);
    Release();
    EXPECT_EQ(m->gameObject()->parent(), tra->m_Target_Tra.Get());
}

TEST_F(PickingTest, AFingerHeldThroughAPauseKeepsTheGrab) {
    StartPlay({1});
    Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    game->OnGame_Pause();
    // The finger stays down through the pause, so the grab is still valid afterwards and the
    // release collects as usual.
    Frames(10);
    game->gameState = GameState::Playing;
    Frames(1);
    EXPECT_EQ(ui->grabbedModel(), m->gameObject());
    Release();
    EXPECT_EQ(m->gameObject()->parent(), tra->m_BoxModel_Tra[0].Get());
}

TEST_F(PickingTest, AReleaseAfterTheBoxMovedOnCostsATry) {
    StartPlay({1});
    ui->curTriesNum = 3;
    Qel_Model* m = AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    // The hold was fine when it began, so the release is the step that must notice that no box
    // shows kind 1 any more. It costs one try, 3 to 2, and the model is not sent.
    game->boxIDList = {-1}; // the box finished its kind between the hold and the release
    host.QueuePointerUp();
    Frames(1);
    EXPECT_EQ(ui->curTriesNum, 2);
    EXPECT_EQ(m->gameObject()->parent(), tra->m_Target_Tra.Get()) << "the model stays on the field";
    EXPECT_TRUE(marker->GetChild(1)->activeSelf()) << "cross";
    EXPECT_FALSE(marker->GetChild(2)->activeSelf());
    // Read straight from one snapshot, because Recorded() would clear the vibrations while looking
    // for the sound.
    engine::SnapshotValue s = engine::Automation::Snapshot();
    EXPECT_EQ(s.Get("sounds")->AsArray().back().AsString(), "Sounds/Fail");
    EXPECT_EQ(s.Get("vibrations")->AsArray().size(), 1u);
}

TEST_F(PickingTest, NothingHappensBeforePlayStarts) {
    StartPlay({1});
    // Play is otherwise set up in full, so this flag alone has to hold back both the grab and the
    // finger capsule.
    ui->isStart = false;
    AddModel(1, true, {0, 0.5f, 0});
    Press({0, 0.5f, 0});
    EXPECT_EQ(ui->grabbedModel(), nullptr);
    EXPECT_FALSE(tra->m_MouseCapsule_Obj->activeSelf());
}

} // namespace
