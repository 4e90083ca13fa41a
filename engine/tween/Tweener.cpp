/*
 * Holds what value tweens share: their settings, the link to their target and the eased progress.
 */
#include "engine/tween/Tweener.h"

namespace engine {

namespace {
GameObject* OwnerOf(Object* target) {
    if (auto* g = dynamic_cast<GameObject*>(target)) return g;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}
} // namespace

// targeted_ remembers that a target was given, since an empty handle alone cannot tell a destroyed
// target from none.
Tweener::Tweener(TweenManager& manager, Object* target, double duration)
    : Tween(manager, duration), target_(target), owner_(OwnerOf(target)), targeted_(target != nullptr) {}

Tweener& Tweener::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

bool Tweener::Targets(const Object* object) const {
    return object && (target_.Get() == object || owner_.Get() == object);
}

// After true the caller must return at once, before using its getter or setter.
bool Tweener::TargetGone() {
    if (!targeted_ || target_) return false;
    Kill();
    return true;
}

float Tweener::Progress(double t) const {
    // A zero duration counts as finished, which avoids dividing by zero.
    return Evaluate(ease_, duration_ > 0 ? static_cast<float>(t / duration_) : 1.0f);
}

} // namespace engine
