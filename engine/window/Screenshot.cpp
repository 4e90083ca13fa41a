/*
 * Copies the finished frame from the back buffer into an RGBA image held in memory, and writes
 * such an image out as a PNG.
 */
#include "engine/window/Screenshot.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/log/Log.h"

#include <stb/stb_image_write.h>

namespace engine {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot s;
    s.width = width;
    s.height = height;
    s.rgba.resize(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba.data());
    // GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(width) * 4;
    // Only the upper half is walked, since each swap settles two rows: with height 5, rows 0 and 1
    // trade with 4 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(s.rgba.begin() + static_cast<long>(y * row),
                         s.rgba.begin() + static_cast<long>((y + 1) * row),
                         s.rgba.begin() + static_cast<long>((height - 1 - y) * row));
    // The window has no use for its alpha; a PNG viewer would show holes.
    for (size_t i = 3; i < s.rgba.size(); i += 4)
        s.rgba[i] = 255;
    return s;
}

bool Screenshot::SavePng(const std::string& file) const {
    std::error_code ec;
    auto dir = std::filesystem::path(file).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // A failed directory creation is not reported on its own; the PNG write then fails and logs
    // the path. Empty images are turned away before the encoder sees them.
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("screenshot: cannot write " + file);
        return false;
    }
    return true;
}

} // namespace engine
