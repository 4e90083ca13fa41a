/*
 * Gives widget tests a small running engine. The constructor puts the engine's static state at a
 * known start, makes the scene current and adds the canvas; the helpers then build widgets under
 * it and step the loop. A test places widgets with a RectSpec, sends pointer input, runs frames
 * and compares rectangles within a small tolerance. Statics outlive each test, so the destructor
 * resets several of them again.
 */
#pragma once

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

namespace engine::test {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
};

// A scene with one canvas at the reference size and a frame loop running the event system.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        Device::SetScreenSize(1080, 1920);
        Canvas::SetScaleMode(Canvas::ScaleMode::Fit);
        Scene::SetCurrent(&scene);
        EventSystem::Install(loop);
        canvasObj = scene.CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
    }
    ~WidgetTest() override {
        Input::Reset();
        EventSystem::Reset();
        Device::SetScreenSize(1080, 1920);
        Canvas::SetScaleMode(Canvas::ScaleMode::Fit);
    }

    GameObject* Widget(const std::string& name, GameObject* parent, const RectSpec& rect) {
        GameObject* g = scene.CreateObject(name, parent ? parent : canvasObj);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(rect.anchorMin, rect.anchorMax);
        rt->SetPivot(rect.pivot);
        rt->SetSizeDelta(rect.sizeDelta);
        rt->SetAnchoredPosition(rect.anchoredPosition);
        return g;
    }
    static RectTransform* RT(GameObject* g) { return g->GetComponent<RectTransform>(); }

    void Frame() {
        loop.Tick(1.0f / 60);
        // Comes after the tick, so a press or release made before Frame is still current while the
        // loop runs.
        Input::BeginFrame();
    }
    void Tap(Vec2 p) {
        Input::PointerDown(p);
        // The frame in between lets the loop run once with the pointer down before it goes up.
        Frame();
        Input::PointerUp();
        Frame();
    }

    // Declared before loop, which is built from it and so must be destroyed first.
    Scene scene;
    FrameLoop loop{scene};
    GameObject* canvasObj = nullptr;
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

} // namespace engine::test
