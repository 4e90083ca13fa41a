#include "engine/resources/Sprite.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <unordered_map>

// Static linkage keeps these decoder symbols from clashing with another copy elsewhere.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace engine {

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    // Keyed by file, so a changed resources root never hands back another root's picture.
    static std::unordered_map<std::string, std::shared_ptr<const Sprite>> cache;
    std::string file = Resources::FilePath(path, ".png");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    if (!Resources::Exists(path, ".png")) return nullptr;

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(file + ": unreadable PNG (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->width = w;
    sprite->height = h;
    sprite->pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    cache.emplace(file, sprite);
    return sprite;
}

} // namespace engine
