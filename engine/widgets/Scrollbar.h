#pragma once

#include "engine/widgets/ValueBar.h"

namespace engine {

// A bar whose handle covers `size` of its track at position `value` (both 0..1). Dragging the
// handle moves it with the pointer; a press on the track beside it brings its centre there.
class Scrollbar : public ValueBar {
public:
    float size() const { return Clamp01(size_); }
    void SetSize(float s);
    // 0 or 1: continuous; otherwise the value snaps to that many evenly spaced positions.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    static void Reflect(Fields<Scrollbar>& f);
    const char* TypeName() const override { return "Scrollbar"; }

protected:
    void Awake() override;
    // Clamps to 0..1, and to the steps when there are some.
    float Constrain(float v) const override;
    void UpdateVisuals() const override;

private:
    // The pointer's place along the handle's track.
    float Along(Vec2 point) const;

    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    float grab_ = 0; // where along the handle the pointer holds it, as a share of the track
};

} // namespace engine
