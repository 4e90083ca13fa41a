#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The one seedable generator. An int draw excludes its upper bound (equal bounds give the
// lower); a float draw includes both ends.
class Random {
public:
    static void Seed(uint64_t seed) { Engine().seed(seed); }
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value() { return Range(0.0f, 1.0f); }
    template <class T> static const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }

private:
    static std::mt19937_64& Engine();
};

} // namespace engine
