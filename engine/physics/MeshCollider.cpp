/*
 * Turns a point list into a convex hull of limited corner count. Waking and SetPoints both
 * rebuild: the hull is computed, thinned if it has too many corners, stored, and its version
 * stepped so the change can be noticed.
 */
#include "engine/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <limits>

namespace engine {

namespace {

std::vector<Vec3> HullCorners(const std::vector<Vec3>& points) {
    // Fewer than four points enclose no volume; returning early also keeps an empty list from
    // reaching points[0].
    if (points.size() < 4) return points;
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    btConvexHullComputer hull;
    hull.compute(&points[0].x, static_cast<int>(sizeof(Vec3)), static_cast<int>(points.size()), 0, 0);
    std::vector<Vec3> corners;
    corners.reserve(static_cast<size_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        corners.emplace_back(v.x(), v.y(), v.z());
    }
    return corners;
}

// Keeps `count` corners that spread over the hull: each pick is the corner farthest from those
// already kept, starting with the one farthest from the centre.
std::vector<Vec3> SpreadSubset(const std::vector<Vec3>& corners, size_t count) {
    Vec3 centre;
    for (Vec3 c : corners)
        centre += c;
    centre = centre / static_cast<float>(corners.size());
    std::vector<float> nearest(corners.size(), std::numeric_limits<float>::max());
    std::vector<Vec3> kept;
    size_t next = 0;
    float best = -1;
    for (size_t i = 0; i < corners.size(); ++i) {
        float d = Vec3::Distance(corners[i], centre);
        if (d > best) {
            best = d;
            next = i;
        }
    }
    // For corners at x = 0, 1 and 10 the centre is about 3.67, so 10 is kept first, then 0.
    // `count` must not exceed the corner count, or corners would repeat.
    while (kept.size() < count) {
        Vec3 picked = corners[next];
        kept.push_back(picked);
        best = -1;
        for (size_t i = 0; i < corners.size(); ++i) {
            nearest[i] = std::min(nearest[i], Vec3::Distance(corners[i], picked));
            if (nearest[i] > best) {
                best = nearest[i];
                next = i;
            }
        }
    }
    return kept;
}

} // namespace

void MeshCollider::Awake() {
    BuildHull();
}

void MeshCollider::SetPoints(std::vector<Vec3> p) {
    points = std::move(p);
    BuildHull();
}

void MeshCollider::BuildHull() {
    std::vector<Vec3> corners = HullCorners(points);
    if (corners.size() > static_cast<size_t>(kMaxHullPoints)) corners = SpreadSubset(corners, kMaxHullPoints);
    hull_ = std::move(corners);
    // `shape()` hands out the same pointer to `hull_` each time, so only the version makes two
    // shapes compare unequal.
    version_ = version_ + 1;
}

} // namespace engine
