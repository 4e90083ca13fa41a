#pragma once

#include <vector>

#include "core/ModelData.h"

// The model file.
struct ModelConfig {
    std::vector<ModelData> model;
};
