#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/PointerHandlers.h"

namespace engine {

// The base of widgets the player operates (Button, Slider, Scrollbar): whether it can be used,
// and the tint its target graphic gets while pressed or disabled. A disabled widget still
// takes the pointer (a press on it reaches neither the widgets under it nor the play field);
// it only does nothing.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Usable now: interactable, enabled and active.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    State state() const;

    // The graphic that shows the state; when none is given, the object's own Image or Text.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    Color normalColor() const { return normalColor_; }
    Color pressedColor() const { return pressedColor_; }
    Color disabledColor() const { return disabledColor_; }
    void SetColors(Color normal, Color pressed, Color disabled);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static void Reflect(Fields<Selectable>& f);

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    Handle<Graphic> targetGraphic_;
    bool interactable_ = true;
    bool pressed_ = false;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor_{0.784f, 0.784f, 0.784f, 0.5f};
};

} // namespace engine
