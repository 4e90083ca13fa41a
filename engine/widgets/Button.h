#pragma once

#include "engine/widgets/Selectable.h"
#include "engine/widgets/UIEvent.h"

namespace engine {

// A widget that runs its onClick handlers when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;

    static void Reflect(Fields<Button>& f) { f.Inherit<Selectable>(); }

    const char* TypeName() const override { return "Button"; }
};

} // namespace engine
