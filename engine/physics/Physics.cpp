/*
 * Passes queries on to the current scene's world, and keeps one layer matrix for the whole program
 * as a bit row per layer. Without a world a query finds nothing. Matrix edits write both rows of a
 * pair and step a version, which lets a reader spot a change without comparing rows.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <array>

namespace engine {

namespace {

struct LayerMatrix {
    std::array<unsigned, Layers::kCount> rows;
    LayerMatrix() { rows.fill(Physics::kAllLayers); }
};

// Built on first call, so it is ready even for code running during static initialisation.
LayerMatrix& Matrix() {
    static LayerMatrix matrix;
    return matrix;
}

unsigned long long g_matrixVersion = 0;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           unsigned layerMask) {
    PhysicsWorld* world = PhysicsWorld::Of(Scene::Current());
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               unsigned layerMask) {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, layerMask, hits);
    return hits;
}

void Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, unsigned layerMask,
                            std::vector<RaycastHit>& hits) {
    PhysicsWorld* world = PhysicsWorld::Of(Scene::Current());
    if (!world) {
        // A reused list would otherwise still show the previous cast's hits.
        hits.clear();
        return;
    }
    world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, hits);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    LayerMatrix& m = Matrix();
    unsigned bitA = 1u << a, bitB = 1u << b;
    ++g_matrixVersion;
    // Ignoring 1 and 3 clears bit 3 in row 1 and bit 1 in row 3, so either layer's mask gives the
    // same answer.
    if (ignore) {
        m.rows[a] &= ~bitB;
        m.rows[b] &= ~bitA;
    } else {
        m.rows[a] |= bitB;
        m.rows[b] |= bitA;
    }
}

unsigned long long Physics::CollisionMatrixVersion() {
    return g_matrixVersion;
}

unsigned Physics::CollisionMask(int layer) {
    // An invalid layer collides with nothing.
    return ValidLayer(layer) ? Matrix().rows[layer] : 0;
}

} // namespace engine
