#pragma once

#include <string>
#include <vector>

// One shop offer.
struct ShopData {
    int id = 0;
    std::vector<int> itemTypes;
    std::vector<std::string> itemNums;
    std::string newPrice;
    std::string oldPrice;
    int isHot = 0;
    int tagType = 0;
    std::string tagInfo;
    std::string info;
};
