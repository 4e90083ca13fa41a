#include "engine/physics/Visibility.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

// How far towards the centre the points sit: inside the shape, clear of its edges.
constexpr float kInset = 0.6f;
// A ray may stop this much short of its point and still count as reaching the object.
constexpr float kReachSlack = 0.05f;

// The centre and the six axis points of a box of half extents `half` around `center`.
void AddAxisPoints(std::vector<Vec3>& out, Vec3 center, Vec3 half) {
    out.push_back(center);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 offset{};
            (axis == 0 ? offset.x : axis == 1 ? offset.y : offset.z) = sign * kInset;
            out.push_back(center + Vec3{offset.x * half.x, offset.y * half.y, offset.z * half.z});
        }
}

void AddShapePoints(std::vector<Vec3>& out, const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        AddAxisPoints(out, s.center, s.size * 0.5f);
        break;
    case ColliderShape::Kind::Sphere:
        AddAxisPoints(out, s.center, {s.radius, s.radius, s.radius});
        break;
    case ColliderShape::Kind::Capsule: {
        Vec3 half{s.radius, s.radius, s.radius};
        float along = std::max(s.height * 0.5f, s.radius);
        (s.direction == 0 ? half.x : s.direction == 2 ? half.z : half.y) = along;
        AddAxisPoints(out, s.center, half);
        break;
    }
    case ColliderShape::Kind::Hull: {
        if (!s.points || s.points->empty()) break;
        Vec3 mid{};
        for (Vec3 p : *s.points)
            mid += p;
        mid = mid / static_cast<float>(s.points->size());
        out.push_back(mid);
        // A handful of corners pulled inwards is enough to tell a part that shows.
        const size_t step = std::max<size_t>(1, s.points->size() / 8);
        for (size_t i = 0; i < s.points->size(); i += step)
            out.push_back(mid + ((*s.points)[i] - mid) * kInset);
        break;
    }
    }
}

bool IsPartOf(const GameObject* hit, const GameObject& object) {
    for (; hit; hit = hit->parent())
        if (hit == &object) return true;
    return false;
}

} // namespace

std::vector<Vec3> SamplePoints(const GameObject& object) {
    std::vector<Vec3> points;
    for (const Collider* c : object.GetComponentsInChildren<Collider>()) {
        if (!c->enabled()) continue;
        const size_t first = points.size();
        AddShapePoints(points, c->shape());
        const GameObject* owner = c->gameObject();
        for (size_t i = first; i < points.size(); ++i)
            points[i] = owner->TransformPoint(points[i]);
    }
    return points;
}

bool PointVisible(Vec3 eye, const GameObject& object, Vec3 point, unsigned layerMask) {
    Vec3 toward = point - eye;
    float distance = toward.Length();
    if (distance <= 0) return false;
    auto hit = Physics::Raycast(eye, toward / distance, distance + kReachSlack, layerMask);
    return hit && IsPartOf(hit->gameObject.Get(), object);
}

std::vector<Vec3> VisiblePoints(Vec3 eye, const GameObject& object, const std::vector<Vec3>& points,
                                unsigned layerMask) {
    std::vector<Vec3> seen;
    for (Vec3 p : points)
        if (PointVisible(eye, object, p, layerMask)) seen.push_back(p);
    return seen;
}

} // namespace engine
