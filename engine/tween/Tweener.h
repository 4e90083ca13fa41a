#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// A tween of one value of a target object, from the value it has when the tween begins to an
// end value, along an easing curve. It stops quietly once its target has been destroyed.
class Tweener : public Tween {
public:
    Tweener& SetEase(Ease ease);
    // Takes the end value as an offset from the start value.
    Tweener& SetRelative(bool relative = true);
    Tweener& OnComplete(std::function<void()> callback);
    Ease ease() const { return ease_; }

    bool Targets(const Object* object) const override;

protected:
    // A null target makes a tween that no destruction stops.
    Tweener(TweenManager& manager, Object* target, double duration);

    // Answers true, and stops the tween, when its target is gone.
    bool TargetGone();
    float Progress(double t) const;
    bool relative() const { return relative_; }

private:
    Handle<Object> target_;
    Handle<GameObject> owner_;
    bool targeted_;
    bool relative_ = false;
    Ease ease_ = kDefaultEase;
};

} // namespace engine
