/*
 * Keeps one process-wide table of 32 layer names, built on first use, that turns names into
 * indices and back and grows as new names are looked up.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    // An unknown name claims the first empty slot from 8 up; with 8 to 31 taken the result is 0,
    // the same as "Default".
    for (int i = 8; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    return 0;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[layer];
}

void Layers::Define(int layer, const std::string& name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = name;
}

} // namespace engine
