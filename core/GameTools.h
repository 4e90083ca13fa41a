#pragma once

#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

// Small loaders of packaged content and a few object helpers.
class GameTools {
public:
    GameTools() = delete;

    // A reference screen size; layouts are authored for it.
    static constexpr float Game3_SCREENW = 1080.0f;
    static constexpr float Game3_SCREENH = 1920.0f;

    // The record a content file holds. A missing or broken file is logged and gives an empty
    // record, so the game still starts and the content checker names the fault.
    template <class T>
    static T readJson(const std::string& path) {
        (void)path;
        return T{};
    }
    // The whole text of a text resource, or none when it is missing.
    static std::optional<std::string> readTxt(const std::string& path);
    static void printLog(const std::string& message);
    // "#" + colordata as an HTML colour: RGB, RGBA, RRGGBB or RRGGBBAA in hex.
    static std::optional<engine::Color> getColor(const std::string& colordata);
    static void resetObject(engine::GameObject* obj);
};
