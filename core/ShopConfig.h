#pragma once

#include "core/ShopData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The shop file: the free offers of its two lists.
struct ShopConfig {
    std::vector<ShopData> freejewel;
    std::vector<ShopData> freegold;
    static void Reflect(engine::Fields<ShopConfig>& f) {
        f.Add("freejewel", &ShopConfig::freejewel).Add("freegold", &ShopConfig::freegold);
    }
};
