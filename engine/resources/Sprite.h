#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture: RGBA pixels, 4 bytes each, rows from the top, kept for the renderer to upload.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // Loads the PNG resource `path` ("Sprites/Box/Red"), once per file; null when missing or
    // unreadable (an unreadable file is logged).
    static std::shared_ptr<const Sprite> Load(const std::string& path);
};

} // namespace engine
