#pragma once

#include "engine/scene/Reflection.h"

#include <string>

// One model kind: its id, default unlock state, picture and template paths.
struct ModelData {
    int id = 0;
    std::string type;
    int initNum = 0;
    int maxNum = 0;
    std::string sprite;
    std::string prefab;
    static void Reflect(engine::Fields<ModelData>& f) {
        f.Add("id", &ModelData::id)
            .Add("type", &ModelData::type)
            .Add("initNum", &ModelData::initNum)
            .Add("maxNum", &ModelData::maxNum)
            .Add("sprite", &ModelData::sprite)
            .Add("prefab", &ModelData::prefab);
    }
};
