#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A model's own triangle mesh, made by the model generator: several detail levels, finest
// first, each with a colour and a baked ambient occlusion per vertex. Kept for the renderer to
// upload; its bounds serve whoever places or frames the model.
struct ModelMesh {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        std::array<uint8_t, 4> color; // red, green, blue, and the ambient light reaching it
    };
    struct Detail {
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };
    std::string path;
    std::vector<Detail> details;
    Vec3 boundsMin, boundsMax;

    // Loads the resource `path` ("Meshes/Duck", the file Meshes/Duck.mesh), once per file; null
    // when missing or malformed (a malformed file is logged).
    static std::shared_ptr<const ModelMesh> Load(const std::string& path);
    // The same from the bytes of a file; none when they are not a whole, consistent mesh.
    static std::shared_ptr<ModelMesh> Parse(const std::string& bytes, std::string& error);
};

} // namespace engine
