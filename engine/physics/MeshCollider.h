#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace engine {

// The convex hull of points in the object's space (a mesh's vertices, say). The hull keeps at
// most kMaxHullPoints corners: every corner costs contact time in a large heap. `points` is
// read when the collider wakes (as a scene file sets it); later changes go through SetPoints.
class MeshCollider : public Collider {
public:
    static constexpr int kMaxHullPoints = 32;

    std::vector<Vec3> points;

    static void Reflect(Fields<MeshCollider>& f) { f.Add("points", &MeshCollider::points); }

    void SetPoints(std::vector<Vec3> p);
    const std::vector<Vec3>& hullPoints() const { return hull_; }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Hull;
        s.points = &hull_;
        s.pointsVersion = version_;
        return s;
    }
    const char* TypeName() const override { return "MeshCollider"; }

protected:
    void Awake() override;

private:
    void BuildHull();

    std::vector<Vec3> hull_;
    BodyField<unsigned> version_{0u}; // a new hull is a shape change the world must see
};

} // namespace engine
