/*
 * Generates the triangle meshes of the six primitives at three detail levels. All but the box are
 * solids of revolution: each builder lists a profile of points and normals, and Lathe turns it
 * round the y axis into rings of vertices joined by triangles. The box is made face by face from a
 * small grid. Both ways wind triangles counter-clockwise as seen from outside, which a new shape
 * has to keep up.
 */
#include "engine/window/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// One point of a lathe profile: distance from the y axis, height, and the normal's radial and
// vertical parts. Profiles run from the bottom of a solid to its top, so faces point outwards.
struct ProfilePoint {
    // The normal may have any length but zero, as Lathe normalises it.
    float r, y, nr, ny;
};

// Appends one row of vertices per profile point and joins neighbouring rows. Row i, column j sits
// at base + i * columns + j, and all indices must fit 16 bits.
void Lathe(PrimitiveMesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    // One column more than there are segments: the last repeats the first at a full turn and
    // closes the surface.
    const auto columns = static_cast<uint16_t>(segments + 1);
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        Vec3 n = Vec3{p.nr, p.ny, 0}.Normalized();
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            m.vertices.push_back({{p.r * c, p.y, p.r * s}, {n.x * c, n.y, n.x * s}});
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint& lo = profile[i];
        const ProfilePoint& hi = profile[i + 1];
        if (lo.r == hi.r && lo.y == hi.y) continue; // a crease: same place, new normal
        for (int j = 0; j < segments; ++j) {
            auto a = static_cast<uint16_t>(base + i * columns + j);
            auto b = static_cast<uint16_t>(a + 1);
            auto d = static_cast<uint16_t>(a + columns);
            auto c = static_cast<uint16_t>(d + 1);
            // On the axis a whole row falls into one point, so one triangle of each quad would
            // have no area and is left out. The full sphere thus has 14 * (1 + 6 * 2 + 1) = 196
            // triangles.
            if (lo.r > 0) m.indices.insert(m.indices.end(), {a, d, b});
            if (hi.r > 0) m.indices.insert(m.indices.end(), {b, d, c});
        }
    }
}

// A quarter circle from the flat face's edge round to the side, for soft edges.
void AddBevel(std::vector<ProfilePoint>& out, float cr, float cy, float radius, float fromDeg, float toDeg,
              int steps) {
    // Both ends are included, so 2 steps give 3 points. With radius 0 the points share one place
    // and differ only in normal, which Lathe skips as a crease: a hard edge.
    for (int k = 0; k <= steps; ++k) {
        float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(k) / static_cast<float>(steps)) * kDeg2Rad;
        float nr = std::cos(a), ny = std::sin(a);
        out.push_back({cr + nr * radius, cy + ny * radius, nr, ny});
    }
}

// Detail levels index these tables: full, coarse, tiny.
PrimitiveMesh Sphere(int d) {
    // The index d must be 0, 1 or 2.
    const int rings = std::array{8, 6, 4}[d], segments = std::array{14, 8, 6}[d];
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
        float r = std::sin(phi), y = -std::cos(phi);
        // The poles get an exact zero, since the sine of a rounded pi is not quite 0 and Lathe
        // compares the radius with 0.
        p.push_back({i == 0 || i == rings ? 0.0f : 0.5f * r, 0.5f * y, r, y});
    }
    PrimitiveMesh m;
    Lathe(m, p, segments);
    return m;
}

PrimitiveMesh Capsule(int d) {
    const int capRings = std::array{4, 2, 1}[d], segments = std::array{12, 8, 6}[d];
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= capRings; ++i) { // lower half sphere, pole to equator
        float phi = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
        float r = std::sin(phi), y = -std::cos(phi);
        p.push_back({i == 0 ? 0.0f : 0.5f * r, -0.5f + 0.5f * y, r, y});
    }
    // The equator appears twice, at heights -0.5 and 0.5; the band Lathe spans between the two is
    // the straight side. With the caps the capsule reaches from -1 to 1.
    for (int i = 0; i <= capRings; ++i) { // upper half sphere, equator to pole
        float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capRings);
        float r = std::sin(phi), y = -std::cos(phi);
        p.push_back({i == capRings ? 0.0f : 0.5f * r, 0.5f + 0.5f * y, r, y});
    }
    PrimitiveMesh m;
    Lathe(m, p, segments);
    return m;
}

PrimitiveMesh Cylinder(int d) {
    const float bevel = d < 2 ? 0.06f : 0.0f;
    const int segments = std::array{16, 10, 6}[d], steps = d == 0 ? 2 : 1;
    // From the centre of the bottom out to its edge, up the side and back to the centre of the
    // top. The bevels end with the normals of the flat faces they meet, so caps and side shade
    // flat without extra points.
    std::vector<ProfilePoint> p{{0, -0.5f, 0, -1}};
    AddBevel(p, 0.5f - bevel, -0.5f + bevel, bevel, -90, 0, steps);
    AddBevel(p, 0.5f - bevel, 0.5f - bevel, bevel, 0, 90, steps);
    p.push_back({0, 0.5f, 0, 1});
    PrimitiveMesh m;
    Lathe(m, p, segments);
    return m;
}

PrimitiveMesh Cone(int d) {
    const float bevel = d < 2 ? 0.05f : 0.0f;
    const int segments = std::array{24, 12, 8}[d];
    const bool full = d == 0;
    // The side's normal leans up by the slope of a cone as high as it is wide.
    float slopeDeg = std::atan2(0.5f, 1.0f) * kRad2Deg;
    std::vector<ProfilePoint> p{{0, -0.5f, 0, -1}};
    // The bevel stops at the side's own normal, about 26.6 degrees up, so the shading runs on into
    // the side without a crease.
    AddBevel(p, 0.5f - bevel, -0.5f + bevel, bevel, -90, slopeDeg, full ? 2 : 1);
    Vec3 side = Vec3{1, 0.5f, 0}.Normalized();
    if (full) p.push_back({0.25f, 0.0f, side.x, side.y});
    p.push_back({0, 0.5f, side.x, side.y});
    PrimitiveMesh m;
    Lathe(m, p, segments);
    return m;
}

PrimitiveMesh Torus(int d) {
    constexpr float tube = 0.15f, ring = 0.35f;
    const int tubeSteps = std::array{7, 5, 4}[d], segments = std::array{14, 10, 8}[d];
    std::vector<ProfilePoint> p;
    // The walk starts underneath, rises on the outside and comes down through the hole, which
    // keeps the faces outward. The last point repeats the first to close the tube, and the radius
    // stays at 0.2 or more, so no triangle is dropped.
    for (int i = 0; i <= tubeSteps; ++i) { // round the tube, outer side first
        float a = -0.5f * kPi + 2 * kPi * static_cast<float>(i) / static_cast<float>(tubeSteps);
        p.push_back({ring + tube * std::cos(a), tube * std::sin(a), std::cos(a), std::sin(a)});
    }
    PrimitiveMesh m;
    Lathe(m, p, segments);
    return m;
}

PrimitiveMesh Box(int d) {
    const bool full = d == 0;
    constexpr float h = 0.5f, round = 0.08f;
    // The cross product of u and v must be n; the winding of the triangles below depends on it.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                          {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    // Four lines each way make 9 cells a face, 108 triangles in all; two lines make the plain box
    // of 12.
    std::vector<float> grid =
        full ? std::vector<float>{-h, -h + round, h - round, h} : std::vector<float>{-h, h};
    const auto n = static_cast<uint16_t>(grid.size());
    PrimitiveMesh m;
    for (const Face& f : faces) {
        const auto base = static_cast<uint16_t>(m.vertices.size());
        for (float gu : grid) {
            for (float gv : grid) {
                Vec3 p = f.u * gu + f.v * gv + f.n * h;
                if (!full) {
                    m.vertices.push_back({p, f.n});
                    continue;
                }
                // Pushing each point out from the inner box rounds the edges and corners.
                Vec3 inner{Clamp(p.x, -h + round, h - round), Clamp(p.y, -h + round, h - round),
                           Clamp(p.z, -h + round, h - round)};
                Vec3 out = (p - inner).Normalized();
                // The corner (0.5, 0.5, 0.5) has its inner point at 0.42 on each axis and moves in
                // to about 0.466, while points in the flat middle of a face stay at 0.5.
                m.vertices.push_back({inner + out * round, out});
            }
        }
        for (uint16_t i = 0; i + 1 < n; ++i) {
            for (uint16_t j = 0; j + 1 < n; ++j) {
                auto p00 = static_cast<uint16_t>(base + i * n + j), p01 = static_cast<uint16_t>(p00 + 1);
                auto p10 = static_cast<uint16_t>(p00 + n), p11 = static_cast<uint16_t>(p10 + 1);
                m.indices.insert(m.indices.end(), {p00, p10, p11, p00, p11, p01});
            }
        }
    }
    return m;
}

} // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveKind kind, Detail detail) {
    // The enum's value is the index into the builders' tables, so its order has to match theirs.
    const int full = static_cast<int>(detail);
    switch (kind) {
    case PrimitiveKind::Box:
        return Box(full);
    case PrimitiveKind::Sphere:
        return Sphere(full);
    case PrimitiveKind::Cylinder:
        return Cylinder(full);
    case PrimitiveKind::Capsule:
        return Capsule(full);
    case PrimitiveKind::Cone:
        return Cone(full);
    case PrimitiveKind::Torus:
        return Torus(full);
    }
    return {};
}

} // namespace engine
