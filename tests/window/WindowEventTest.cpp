/*
 * Checks how SDL input becomes WindowEvents. Each test pushes made-up events into SDL's queue,
 * then drains the window through Poll and compares what comes out. Fewer events return than were
 * pushed, since the window filters them by which pointer is active and whether a key repeats.
 */
#include "WindowFixture.h"

#include <SDL.h>

using namespace engine;
using K = WindowEvent::Kind;

namespace {

class WindowEventTest : public WindowFixture {
protected:
    // Empties the queue first, because the window is shared by the suite and events from its
    // opening or an earlier test would otherwise be counted.
    void SetUp() override {
        WindowFixture::SetUp();
        WindowEvent drop;
        while (window().Poll(drop)) {
        }
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window, unlike the mouse's pixels: x = 0.25 comes back
    // as a quarter of the drawable width.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    std::vector<WindowEvent> Drain() {
        std::vector<WindowEvent> out;
        WindowEvent e;
        // Moves before the first other event are dropped, so a stray one can't shift the indexes
        // the tests check; later moves are kept.
        while (window().Poll(e))
            if (e.kind != K::PointerMove || !out.empty()) out.push_back(e);
        return out;
    }
};

TEST_F(WindowEventTest, TheFirstFingerDrivesThePointerUntilItLifts) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger is ignored
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);    // and so is the mouse meanwhile
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    std::vector<WindowEvent> events = Drain();
    ASSERT_EQ(events.size(), 3u);
    float w = static_cast<float>(window().drawableWidth()), h = static_cast<float>(window().drawableHeight());
    EXPECT_EQ(events[0].kind, K::PointerDown);
    EXPECT_EQ(events[0].pixel, (Vec2{w * 0.25f, h * 0.5f}));
    EXPECT_EQ(events[1].kind, K::PointerMove);
    EXPECT_EQ(events[2].kind, K::PointerUp);
    EXPECT_EQ(events[2].pixel, (Vec2{w * 0.5f, h * 0.75f}));
}

TEST_F(WindowEventTest, TheMouseReleaseOnlyFollowsItsPress) {
    Mouse(SDL_MOUSEBUTTONUP, 5, 5); // pressed outside the window: no release of ours
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    Mouse(SDL_MOUSEBUTTONUP, 22, 31);
    std::vector<WindowEvent> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, K::PointerDown);
    EXPECT_EQ(events[0].pixel, (Vec2{20, 30}));
    EXPECT_EQ(events[1].kind, K::PointerUp);
}

TEST_F(WindowEventTest, KeysComeByName) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    // The same event is pushed again, differing only in its repeat flag.
    e.key.repeat = 1; // held keys repeat; only the press counts
    SDL_PushEvent(&e);
    std::vector<WindowEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, K::Key);
    EXPECT_EQ(events[0].key, "Escape");
}

} // namespace
