#pragma once

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/resources/Record.h"
#include "engine/time/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

// Small loaders of packaged content and a few object helpers.
class GameTools {
public:
    GameTools() = delete;

    // A reference screen size; layouts are authored for it.
    static constexpr float Game3_SCREENW = 1080.0f;
    static constexpr float Game3_SCREENH = 1920.0f;

    // The record a content file holds. A missing or broken file is logged and gives an empty
    // record, so the game still starts and the content checker names the fault.
    template <class T> static T readJson(const std::string& path) {
        std::string error;
        if (auto record = engine::LoadRecord<T>(path, &error)) return std::move(*record);
        engine::Log::Error("content: " + error);
        return T{};
    }
    // The timed form: the record arrives one frame later.
    template <class T> static engine::Task readJson(std::string path, std::function<void(T)> callback) {
        std::optional<std::string> text = readTxtResource(path, ".json");
        co_await engine::NextFrame{};
        if (text) engine::Log::Debug(*text);
        if (callback) callback(text ? engine::ParseRecord<T>(*text, path).value_or(T{}) : T{});
    }
    // The whole text of a text resource, or none when it is missing.
    static std::optional<std::string> readTxt(const std::string& path);
    // Pins a rect to fill its parent exactly.
    static void setAnchorCenter(engine::RectTransform* rect);
    static void printLog(const std::string& message);
    // "#" + colordata as an HTML colour: RGB, RGBA, RRGGBB or RRGGBBAA in hex.
    static std::optional<engine::Color> getColor(const std::string& colordata);
    static void resetObject(engine::GameObject* obj);

private:
    static std::optional<std::string> readTxtResource(const std::string& path, const std::string& extension);
};
