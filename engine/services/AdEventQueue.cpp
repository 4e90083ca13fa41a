/*
 * Collects callbacks under a mutex and runs them with the lock released, so a handler may post
 * again without deadlocking on its own queue.
 */
#include "engine/services/AdEventQueue.h"

#include <utility>

namespace engine {

void AdEventQueue::Post(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(event));
}

void AdEventQueue::Drain() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(pending_);
    }
    for (auto& event : taken)
        event();
}

bool AdEventQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

} // namespace engine
