#pragma once

#include <string>

// One model kind: its id, default unlock state, picture and template paths.
struct ModelData {
    int id = 0;
    std::string type;
    int initNum = 0;
    int maxNum = 0;
    std::string sprite;
    std::string prefab;
};
