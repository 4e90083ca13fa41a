#pragma once

// The one window a drawing benchmark draws into: opened on first use at the size asked for then,
// without vsync so a frame costs what it draws, with the screen size set to what it got.
#include "engine/device/Device.h"
#include "engine/window/Window.h"

#include <memory>

inline engine::Window* BenchWindow(int width, int height) {
    static std::unique_ptr<engine::Window> w = [width, height] {
        engine::Window::Options o;
        o.width = width;
        o.height = height;
        o.vsync = false;
        auto opened = engine::Window::Open(o);
        if (opened) engine::Device::SetScreenSize(opened->drawableWidth(), opened->drawableHeight());
        return opened;
    }();
    return w.get();
}
