#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA image with its first row at the top.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Reads the back buffer of the current frame: call after drawing and before the swap.
    static Screenshot Capture(int width, int height);
    bool SavePng(const std::string& file) const;

    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

} // namespace engine
