#pragma once

#include "engine/math/Math.h"

namespace engine {

// What a pointer event carries, in canvas units.
struct PointerEventData {
    Vec2 position;      // the pointer now
    Vec2 pressPosition; // where the press began
    Vec2 delta;         // movement since the last event of this press
};

// Interfaces a component implements to receive pointer events from the EventSystem. An event
// goes to the nearest object, from the widget hit upwards, with a live component implementing
// it, and then to every such component of that object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and release on the same object, with no drag taken over by another in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Drags begin once a press has moved EventSystem::kDragThreshold from where it began.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace engine
