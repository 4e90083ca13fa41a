#pragma once

#include "engine/time/Task.h"
#include "play/Qel_Game.h"

#include <coroutine>

// Awaited by a level's timed sequence before play goes on: it goes on at once, unless a panel
// holds play paused, and then on the frame that panel lets go. A sequence started before a
// pause so never sets Playing under the pause panel.
struct WaitForResume {
    engine::WaitUntil wait{[] { return !Qel_Game::IsPlayHeld(); }};

    bool await_ready() const { return !Qel_Game::IsPlayHeld(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) { wait.await_suspend(h); }
    void await_resume() const noexcept {}
};
