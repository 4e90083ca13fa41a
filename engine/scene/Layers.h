#pragma once

#include <string>

namespace engine {

// Named layers, 0..31. "Default" is layer 0; other names get the next free index on first use
// unless defined up front.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    static void Define(int layer, const std::string& name);
    static unsigned Mask(const std::string& name) { return 1u << NameToLayer(name); }
};

} // namespace engine
