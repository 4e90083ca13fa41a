/*
 * Holds the model records read from the "model" list of a content file.
 */
#pragma once

#include "core/ModelData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The model file.
struct ModelConfig {
    std::vector<ModelData> model;
    static void Reflect(engine::Fields<ModelConfig>& f) { f.Add("model", &ModelConfig::model); }
};
