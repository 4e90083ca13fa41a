#pragma once

#include <vector>

#include "core/ShopData.h"

// The shop file: the free offers of its two lists.
struct ShopConfig {
    std::vector<ShopData> freejewel;
    std::vector<ShopData> freegold;
};
