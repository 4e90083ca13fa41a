/*
 * Checks the hand picture that follows the pointer, using a small scene of its own instead of the
 * whole game. MakeHand builds the hand and wires it, a test feeds Input, and Frame runs one tick
 * in which UI_Hand moves the picture and swaps its sprite. Time and Input are global, so they are
 * reset around each test to keep a held pointer from leaking into the next.
 */
#include "screens/UI_Hand.h"

#include "engine/input/Input.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/widgets/Image.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

class UIHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        open->path = "open";
        closed->path = "closed";
    }
    void TearDown() override {
        Input::Reset();
        Time::Reset();
    }

    UI_Hand* MakeHand(bool isOpenHand) {
        GameObject* owner = scene.CreateObject("Hand");
        // The owner stays inactive until its fields are filled in, so the component does not start
        // up with an unset picture or sprites.
        owner->SetActive(false);
        hand = scene.CreateObject("HandPicture", owner);
        picture = scene.CreateObject("Picture", hand)->AddComponent<Image>();
        auto* h = owner->AddComponent<UI_Hand>();
        h->m_Hand_Obj = hand;
        h->m_Hand_Sprites = {open, closed};
        h->isOpenHand = isOpenHand;
        owner->SetActive(true);
        return h;
    }
    // Input moves on to its next frame only after the tick, so the component sees the event fed
    // just before.
    void Frame() {
        loop.Tick(1.0f / 60);
        Input::BeginFrame();
    }

    Scene scene;
    FrameLoop loop{scene};
    std::shared_ptr<Sprite> open = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> closed = std::make_shared<Sprite>();
    GameObject* hand = nullptr;
    Image* picture = nullptr;
};

} // namespace

TEST_F(UIHandTest, FollowsThePointerAndClosesWhilePressed) {
    MakeHand(true);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(picture->sprite(), open);

    Input::PointerDown({300, 400});
    Frame();
    EXPECT_FLOAT_EQ(hand->position().x, 300);
    // While pressed, the picture sits kPressedDrop below the pointer; after release it returns to
    // the pointer's own height, 600 below.
    EXPECT_FLOAT_EQ(hand->position().y, 400 - UI_Hand::kPressedDrop);
    EXPECT_EQ(picture->sprite(), closed);

    Input::PointerMove({500, 600});
    Frame();
    EXPECT_FLOAT_EQ(hand->position().x, 500);
    EXPECT_EQ(picture->sprite(), closed);

    Input::PointerUp();
    Frame();
    EXPECT_EQ(picture->sprite(), open);
    EXPECT_FLOAT_EQ(hand->position().y, 600);
}

// Panels added to the canvas after the hand are still drawn under it.
TEST_F(UIHandTest, StaysTheLastOfItsSiblings) {
    GameObject* canvas = scene.CreateObject("Canvas");
    UI_Hand* h = MakeHand(true);
    h->gameObject()->SetParent(canvas);
    GameObject* later = scene.CreateObject("Panel", canvas);
    // Confirms that the new panel really came last, otherwise the check after the frame would
    // prove nothing.
    ASSERT_EQ(canvas->children().back().get(), later);
    Frame();
    EXPECT_EQ(canvas->children().back().get(), h->gameObject());
}

TEST_F(UIHandTest, AClosedHandStaysHiddenAndStill) {
    MakeHand(false);
    EXPECT_FALSE(hand->activeSelf());
    Input::PointerDown({300, 400});
    Frame();
    // The pointer is at 300, so an x of 0 shows that the hidden hand ignored it.
    EXPECT_FLOAT_EQ(hand->position().x, 0);
    EXPECT_EQ(picture->sprite(), open);
}
