#pragma once

#include "engine/device/Device.h"
#include "engine/window/Screenshot.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// One window for a suite of tests, opened on the X server the test runs under.
class WindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Window::Options o;
        o.vsync = false;
        window_ = engine::Window::Open(o);
        if (window_) engine::Device::SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    }
    static void TearDownTestSuite() {
        window_.reset();
        engine::Device::SetScreenSize(1080, 1920);
    }
    void SetUp() override {
        ASSERT_TRUE(window_) << "no window";
        ASSERT_EQ(window_->videoDriver(), "x11") << "the tests must run on an X server (xvfb-run)";
    }

    static engine::Window& window() { return *window_; }
    static engine::Screenshot Shot(const std::string& name) {
        engine::Screenshot s =
            engine::Screenshot::Capture(window_->drawableWidth(), window_->drawableHeight());
        s.SavePng(OutputPath(name));
        return s;
    }
    // Where a test leaves its screenshots for a person to look at.
    static std::string OutputPath(const std::string& name) { return "build/window-test-output/" + name; }

    // Share of pixels in a region (x, y from the top left) that differ from `rgb` by more than `tolerance`.
    static double ShareNotColor(const engine::Screenshot& s, int x0, int y0, int x1, int y1,
                                const uint8_t rgb[3], int tolerance = 12) {
        long n = 0, differ = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = s.Pixel(x, y);
                if (std::abs(p[0] - rgb[0]) > tolerance || std::abs(p[1] - rgb[1]) > tolerance ||
                    std::abs(p[2] - rgb[2]) > tolerance)
                    ++differ;
            }
        }
        return n ? static_cast<double>(differ) / static_cast<double>(n) : 0;
    }

private:
    static inline std::unique_ptr<engine::Window> window_;
};
