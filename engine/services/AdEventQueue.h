#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Events of an ad network on their way to the game. A network may post from any thread; the
// game takes them on the main thread at one fixed point of the frame, so its handlers never
// race the frame.
class AdEventQueue {
public:
    void Post(std::function<void()> event);
    // Runs what was posted before this call, in order. Events posted while it runs (a handler
    // that loads or shows again) wait for the next drain, so one drain always ends.
    void Drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
