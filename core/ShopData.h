/*
 * Describes one shop offer, with its goods, prices and labels, and binds each member to a file key
 * of the same name.
 */
#pragma once

#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

// One shop offer.
struct ShopData {
    int id = 0;
    std::vector<int> itemTypes;
    // Amounts are text while the types are ints, so a reader must parse them.
    std::vector<std::string> itemNums;
    std::string newPrice;
    std::string oldPrice;
    // An int rather than a bool, so the file holds a number here.
    int isHot = 0;
    int tagType = 0;
    std::string tagInfo;
    std::string info;
    static void Reflect(engine::Fields<ShopData>& f) {
        f.Add("id", &ShopData::id)
            .Add("itemTypes", &ShopData::itemTypes)
            .Add("itemNums", &ShopData::itemNums)
            .Add("newPrice", &ShopData::newPrice)
            .Add("oldPrice", &ShopData::oldPrice)
            .Add("isHot", &ShopData::isHot)
            .Add("tagType", &ShopData::tagType)
            .Add("tagInfo", &ShopData::tagInfo)
            .Add("info", &ShopData::info);
    }
};
