/*
 * Turns a bar's direction into axis arithmetic and carries out value changes: the value is stored,
 * the visuals follow, then listeners may hear of it.
 */
#include "engine/widgets/ValueBar.h"

namespace engine {

void ValueBar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void ValueBar::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void ValueBar::Settle(float before, float now, bool notify) {
    value_ = now;
    UpdateVisuals();
    // Comes last, so a handler that reads the bar already finds the new value and visuals.
    if (notify && now != before) onValueChanged.Invoke(now);
}

bool ValueBar::vertical() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
}

bool ValueBar::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float ValueBar::AlongTrack(const RectTransform& track, Vec2 point) const {
    Vec2 across = track.NormalizedPoint(point);
    float t = vertical() ? across.y : across.x;
    // On a right-to-left bar a point a quarter in from the left gives 0.75.
    return reversed() ? 1 - t : t;
}

void ValueBar::AnchorOnAxis(RectTransform& r, float lo, float hi) const {
    if (vertical())
        r.SetAnchors({0, lo}, {1, hi});
    else
        r.SetAnchors({lo, 0}, {hi, 1});
}

} // namespace engine
