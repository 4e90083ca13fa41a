#pragma once

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/PointerHandlers.h"

#include <vector>

namespace engine {

class FrameLoop;
class Scene;

// Turns the pointer into widget events once a frame, before Update. A press goes to the
// topmost widget under the pointer (the last in draw order among live raycast-target graphics,
// clipped by masks); a click fires when press and release land on the same clickable object;
// a press that lands on any widget is consumed, so the play field ignores it until release.
// Headless runs lay out the canvas identically, so they hit what the window would.
class EventSystem {
public:
    // Canvas units a press must move before it becomes a drag.
    static constexpr float kDragThreshold = 10;

    // Adds the per-frame pass (canvas refresh, then pointer events) to the loop.
    static void Install(FrameLoop& loop);
    static void Process(Scene& scene);

    // The object of the topmost graphic the pointer would hit at a canvas point, or null.
    static GameObject* Raycast(Scene& scene, Vec2 point);
    // The same against a draw list taken once (Canvas::DrawList), for many points of one frame.
    static GameObject* Raycast(const std::vector<CanvasDrawItem>& items, Vec2 point);
    // Whether the pointer is over a widget now (the current scene).
    static bool IsPointerOverUI();
    // Whether the press now held, or released this frame, began on a widget.
    static bool IsPressConsumed() { return pressConsumed_; }
    // The object whose drag handlers receive the current drag, if one is under way.
    static GameObject* dragging() { return dragging_ ? drag_.Get() : nullptr; }

    static void Reset();

private:
    static void Press(Scene& scene, Vec2 pos);
    static void Hold(Vec2 pos);
    static void Release(Scene& scene, Vec2 pos);

    static inline bool pressConsumed_ = false;
    static inline bool dragging_ = false;
    static inline PointerEventData data_{};
    static inline Handle<GameObject> down_;
    static inline Handle<GameObject> click_;
    static inline Handle<GameObject> drag_;
};

} // namespace engine
