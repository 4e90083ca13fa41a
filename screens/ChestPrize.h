#pragma once

#include "engine/scene/GameObject.h"

#include <vector>

// The chest draw that the chest panel and the win panel's star chest share.
class ChestPrize {
public:
    // The prop kinds a chest may hold at `level`, by their unlock levels; never the clock freeze.
    static std::vector<int> PropKinds(int level);
    // Draws the gold and, when `props` is not empty, a prop and its amount, and shows them in
    // `list`: child 0 the gold item, child 1 the prop item, each with its picture (child 0) and
    // its "+N" label (child 1). The prop item hides when there is no prop.
    static void Draw(const std::vector<int>& props, engine::GameObject* list, int& goldNum, int& propID,
                     int& propNum);
    // Adds to the stock of a prop kind at once.
    static void AddProp(int kind, int amount);
};
