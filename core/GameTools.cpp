/*
 * Reads resource text, parses hex colours and puts rects and objects into a neutral state. Failed
 * reads and parses come back as nullopt, which callers must test, while a null rect or object is
 * simply ignored.
 */
#include "core/GameTools.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <cctype>
#include <fstream>
#include <sstream>

std::optional<std::string> GameTools::readTxt(const std::string& path) {
    return engine::Resources::LoadText(path);
}

std::optional<std::string> GameTools::readTxtResource(const std::string& path, const std::string& extension) {
    // Binary mode keeps the stored bytes, line ends included, unchanged.
    std::ifstream in(engine::Resources::FilePath(path, extension), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void GameTools::setAnchorCenter(engine::RectTransform* rect) {
    if (!rect) return;
    // With the anchors on opposite corners of the parent, the size delta is relative to the
    // parent's size, so zero means an exact fill.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

void GameTools::printLog(const std::string& message) {
    engine::Log::Debug(message);
}

std::optional<engine::Color> GameTools::getColor(const std::string& colordata) {
    const std::string& h = colordata;
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
    // This must run before stoi, which throws on text without a digit and quietly reads "1g" as 1.
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    bool shortForm = h.size() <= 4;
    int count = shortForm ? static_cast<int>(h.size()) : static_cast<int>(h.size()) / 2;
    float channel[4] = {1, 1, 1, 1};
    for (int i = 0; i < count; ++i) {
        // Short digits are doubled: "F80" gives FF, 88 and 00, so red 1, green 136/255 and blue 0,
        // while alpha keeps its default of 1.
        std::string digits =
            shortForm ? std::string(2, h[static_cast<size_t>(i)]) : h.substr(static_cast<size_t>(i) * 2, 2);
        channel[i] = static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
    }
    return engine::Color{channel[0], channel[1], channel[2], channel[3]};
}

void GameTools::resetObject(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetPosition({0, 0, 0});
    obj->SetRotation(engine::Quat::Identity());
    obj->SetLocalScale({1, 1, 1});
}
