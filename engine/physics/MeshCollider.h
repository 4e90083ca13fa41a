#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of points in the object's space (a mesh's vertices, say). The hull keeps at
// most kMaxHullPoints corners: every corner costs contact time in a large heap.
class MeshCollider : public Collider {
public:
    static constexpr int kMaxHullPoints = 32;

    void SetPoints(const std::vector<Vec3>& points);
    const std::vector<Vec3>& hullPoints() const { return hull_; }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Hull;
        s.points = &hull_;
        s.pointsVersion = version_;
        return s;
    }
    const char* TypeName() const override { return "MeshCollider"; }

private:
    std::vector<Vec3> hull_;
    unsigned version_ = 0;
};

} // namespace engine
