#include "engine/tween/ValueTween.h"

namespace engine {

namespace {
template <class T> T Mix(T a, T b, float t) {
    return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T> T Offset(T base, T by) {
    return base + by;
}
Color Offset(Color base, Color by) {
    return {base.r + by.r, base.g + by.g, base.b + by.b, base.a + by.a};
}
} // namespace

template <class T> void ValueTween<T>::Begin() {
    if (TargetGone()) return;
    from_ = get_();
    to_ = relative() ? Offset(from_, end_) : end_;
}

template <class T> void ValueTween<T>::Render(double t) {
    if (TargetGone()) return;
    // The last step writes the end value itself, so rounding never leaves it short.
    set_(t >= duration_ ? to_ : Mix(from_, to_, Progress(t)));
}

template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

} // namespace engine
