#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Scene;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;

// One graphic to draw, with the clip rect of the masks above it.
struct CanvasDrawItem {
    Graphic* graphic = nullptr;
    bool clipped = false;
    Rect clip; // canvas space, when clipped
};

// The root of a tree of widgets. Every canvas covers the whole canvas space: a portrait
// reference of 1080 x 1920 units scaled to fit the window (Device::screenWidth/Height, in
// pixels) above the strip a banner takes (Device::bottomInset), origin at the bottom left, y up,
// the space of pointer positions. A widget's world position is therefore its place in canvas
// units.
//
// Fit keeps exactly the reference size and letterboxes it in the window; Expand grows the
// canvas along the window's longer side so stretched anchors fill the whole window.
class Canvas : public Component {
public:
    enum class ScaleMode { Fit, Expand };
    static constexpr Vec2 kReferenceSize{1080, 1920};

    static ScaleMode scaleMode() { return mode_; }
    static void SetScaleMode(ScaleMode m) { mode_ = m; }
    // Window pixels per canvas unit.
    static float scale();
    // The canvas in canvas units: the reference size, or more along one side under Expand.
    static Vec2 size();
    // Where the canvas lies in the window, in pixels, origin at the window's bottom left (as
    // GL viewports take it). The 3D view fills the same area.
    static Rect viewportPixels();
    // A window pixel (origin top left, y down, as window systems report the pointer) to canvas
    // units, and back.
    static Vec2 WindowToCanvas(Vec2 pixel);
    static Vec2 CanvasToWindow(Vec2 point);

    // Brings every rect of every canvas of the scene into step with the canvas size and with
    // the rects' own values (objects loaded since the last refresh get placed). Run each frame
    // before pointer events and before drawing; it does nothing while nothing a layout reads
    // has changed since a refresh that changed nothing.
    static void RefreshAll(Scene& scene);
    void Refresh();

    // The scene's canvases in tree order (the later on top), into `out`.
    static void All(Scene& scene, std::vector<Canvas*>& out);
    // Every live graphic of the scene's canvases in draw order: tree order, parents under their
    // children, earlier siblings under later ones. The pointer hits in the reverse order. Into
    // `out`, which keeps its room, so a frame that draws the list allocates nothing.
    static void DrawList(Scene& scene, std::vector<CanvasDrawItem>& out);
    static std::vector<CanvasDrawItem> DrawList(Scene& scene);

    Canvas();

    const char* TypeName() const override { return "Canvas"; }

protected:
    void Awake() override;

private:
    // One step of a refresh, in tree order: a rect to bring in step with its parent, or, after
    // an object's children, the object's group to arrange.
    struct LayoutStep {
        RectTransform* rect = nullptr;
        LayoutGroup* group = nullptr;
        int parent = -1; // the step of the parent's rect; -1 when the parent has none
    };
    void ListSteps(GameObject* g, int parent);

    static inline ScaleMode mode_ = ScaleMode::Fit;
    // The walk of the tree, kept until an object or component under the canvas comes, goes or
    // moves.
    std::vector<LayoutStep> steps_;
    std::vector<Vec2> sizes_; // each rect step's size, filled as a refresh goes
    unsigned long long stepsStructure_ = 0;
};

} // namespace engine
