#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

// A tween of a value read and written through a getter and a setter.
template <class T> class ValueTween final : public Tweener {
public:
    ValueTween(TweenManager& manager, Object* target, std::function<T()> get, std::function<void(T)> set,
               T end, double duration)
        : Tweener(manager, target, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

private:
    void Begin() override;
    void Render(double t) override;

    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T from_{};
    T to_{};
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

} // namespace engine
