#pragma once

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

// Queries against the physics world of the current scene, and the layer collision matrix
// shared by every world.
class Physics {
public:
    static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance, on the layers of the mask.
    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                             unsigned layerMask = kAllLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                             unsigned layerMask = kAllLayers) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    }
    // Every body the swept sphere touches, once each, in the order the broadphase finds them
    // (not sorted by distance).
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = kUnlimited,
                                                 unsigned layerMask = kAllLayers);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                                 unsigned layerMask = kAllLayers) {
        return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask);
    }
    // The same hits written into `hits` (cleared first): a caller that keeps its list allocates
    // nothing once the list has grown to the size of a cast.
    static void SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                              unsigned layerMask, std::vector<RaycastHit>& hits);
    static void SphereCastAll(const Ray& ray, float radius, float maxDistance, unsigned layerMask,
                              std::vector<RaycastHit>& hits) {
        SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, hits);
    }

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Advances with every change to the matrix.
    static unsigned long long CollisionMatrixVersion();
    // The layers that bodies on `layer` collide with, as a bit mask.
    static unsigned CollisionMask(int layer);
};

} // namespace engine
