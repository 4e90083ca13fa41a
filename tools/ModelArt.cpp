// Makes the field models. Every kind is a list of coloured primitive parts; joined with rounded
// edges and smooth fillets they make one surface, from which come its mesh (Meshes/<Name>.mesh:
// smooth normals, a colour and baked ambient occlusion per vertex, three detail levels), its
// picture (Sprites/Models/<Name>.png, the same surface ray-marched from the front with the same
// lighting terms as the window's lit pass) and its template (Prefabs/Models/<Name>.json: a
// physical body with one collider, from the parts, and the mesh).
//
//     ModelArt <resources folder>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "tools/SurfaceMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stb_image_write.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(V3 a) {
    return std::sqrt(Dot(a, a));
}
V3 Normalize(V3 a) {
    // The floor on the length keeps a zero vector from dividing by zero: it comes back as zero,
    // not as NaN. Any vector longer than 1e-8 comes back with length 1.
    return a * (1.0f / std::max(Length(a), 1e-8f));
}
V3 Abs(V3 a) {
    return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
}
// Raises each component to at least m. With m = 0 it drops the axes on which a point already lies
// inside, which is what the box distances need; with a small positive m it keeps a size from
// reaching zero.
V3 Max(V3 a, float m) {
    return {std::max(a.x, m), std::max(a.y, m), std::max(a.z, m)};
}

// A rotation as a quaternion, with the scalar part w last. The defaults are the rotation that
// turns nothing. Rotate and Conjugate count on unit length, which AngleAxis gives for a unit axis
// and products of such quaternions keep.
struct Q {
    float x = 0, y = 0, z = 0, w = 1;
};
// The Hamilton product, where order matters: rotating by a * b turns a vector by b first and then
// by a.
Q operator*(Q a, Q b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// A quaternion holds the half angle, so degrees become radians and are halved in one step, by pi /
// 360. For 90 degrees h is pi / 4, and both s and w are about 0.707. The axis must have unit
// length.
Q AngleAxis(float degrees, V3 axis) {
    float h = degrees * kPi / 360.0f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}
// The engine's order: y, then x, then z.
Q Euler(V3 d) {
    // Read as a product, the rightmost factor acts first: a vector is turned about z, then x, then
    // y. Swapping the factors would tilt every part that has more than one angle, and the
    // picture's view with it.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}
// Rotates without building a matrix: with u the vector part, t is 2(u x v), c is u x t, and the
// result is v + w t + c. It holds for unit quaternions only; another length would also change the
// size of v.
V3 Rotate(Q q, V3 v) {
    V3 u{q.x, q.y, q.z};
    V3 t = V3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x} * 2.0f;
    V3 c{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    return v + t * q.w + c;
}
// For a unit quaternion the conjugate is the inverse, so it takes a point from model space back
// into a part's own space.
Q Conjugate(Q q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// The primitives a part can be. The names are unscoped so the tables in Models can use them bare;
// Shape below is a scoped enum, so its Box, Sphere and Capsule do not clash with these.
enum Kind { Box, Sphere, Cylinder, Capsule, Cone, Torus };

// One primitive of a toy. The unit primitive is stretched by scale, turned by euler (degrees) and
// then moved to pos. A Sphere scaled by 0.9 is 0.9 across, but a Capsule is two units tall before
// scaling, so a y scale of 0.38 makes it 0.76 tall.
struct Part {
    Kind kind;
    V3 pos;
    V3 euler;
    V3 scale;
    // Written as "#RRGGBB". ParseColor skips the first character without looking at it, so the
    // sign has to be there.
    const char* color;
};

// The order must match kShapeNames, because TemplateJson uses the enum's value as the index into
// those names.
enum class Shape { Box, Sphere, Capsule, Mesh };
const char* kShapeNames[] = {"Box", "Sphere", "Capsule", "Mesh"};

// The body's collision shape, in the model's own space. Which fields count depends on shape:
// ColliderJson reads only those that belong to it. A Mesh collider carries no data here, as its
// points are worked out from the parts when the template is written.
struct Collider {
    Shape shape;
    V3 center;
    V3 size;          // box
    float radius = 0; // sphere, capsule
    float height = 0; // capsule
    // The axis the capsule's height runs along: 1 is y, for upright toys, and 0 is x, as for the
    // Pencil, which lies on its side.
    int direction = 1;
};

// Everything the three outputs of a kind are made from. The order of the parts matters:
// ToyDistance melts each part into those before it, and ToyMaterial lets the earlier part win a
// tie.
struct Model {
    const char* name;
    Collider collider;
    std::vector<Part> parts;
    float iconPitch = 20; // flat kinds read better seen from higher up
};

Collider BoxC(V3 center, V3 size) {
    return {Shape::Box, center, size};
}
Collider SphereC(V3 center, float r) {
    return {Shape::Sphere, center, {}, r};
}
Collider CapsuleC(V3 center, float r, float h, int dir = 1) {
    return {Shape::Capsule, center, {}, r, h, dir};
}
Collider HullC() {
    return {Shape::Mesh};
}
// The same number on all three axes: a uniform scale in the tables, or an amount to take off each
// axis in the distance functions.
V3 U(float s) {
    return {s, s, s};
}

// Each kind fits in about 1.2 units, so neighbours on the 1.5 spacing of the level grid start
// apart.
std::vector<Model> Models() {
    // Zero serves both as a centred position and as no rotation in the tables below.
    const V3 o{};
    // Each part reads kind, position, euler angles, scale, colour. The name becomes the file name
    // of all three outputs, so two kinds must not share one. A number after the parts overrides
    // iconPitch, as for Donut (55) and Gem (30).
    return {
        {"Duck",
         HullC(),
         {{Sphere, {0, -0.12f, -0.05f}, o, {0.9f, 0.65f, 1.05f}, "#FFD21F"},
          {Sphere, {0, 0.3f, 0.28f}, o, U(0.5f), "#FFD21F"},
          {Cone, {0, 0.28f, 0.62f}, {90, 0, 0}, {0.2f, 0.28f, 0.14f}, "#FF8A00"},
          {Sphere, {0.14f, 0.38f, 0.46f}, o, U(0.09f), "#222222"},
          {Sphere, {-0.14f, 0.38f, 0.46f}, o, U(0.09f), "#222222"},
          {Cone, {0, 0.08f, -0.55f}, {-60, 0, 0}, U(0.28f), "#FFC300"}}},
        {"Rocket",
         CapsuleC(o, 0.3f, 1.45f),
         {{Cylinder, {0, -0.05f, 0}, o, {0.45f, 0.8f, 0.45f}, "#F2F2F2"},
          {Cone, {0, 0.55f, 0}, o, {0.45f, 0.35f, 0.45f}, "#E8322B"},
          {Box, {0.28f, -0.38f, 0}, o, {0.14f, 0.32f, 0.05f}, "#E8322B"},
          {Box, {-0.28f, -0.38f, 0}, o, {0.14f, 0.32f, 0.05f}, "#E8322B"},
          {Box, {0, -0.38f, 0.28f}, o, {0.05f, 0.32f, 0.14f}, "#E8322B"},
          {Sphere, {0, 0.12f, 0.2f}, o, {0.17f, 0.17f, 0.08f}, "#3AA7FF"},
          {Cone, {0, -0.55f, 0}, {180, 0, 0}, {0.25f, 0.15f, 0.25f}, "#FF9F1C"}}},
        {"Teddy",
         HullC(),
         {{Sphere, {0, -0.22f, 0}, o, {0.72f, 0.72f, 0.62f}, "#A0622D"},
          {Sphere, {0, 0.28f, 0}, o, U(0.55f), "#A0622D"},
          {Sphere, {0.22f, 0.52f, 0}, o, U(0.2f), "#A0622D"},
          {Sphere, {-0.22f, 0.52f, 0}, o, U(0.2f), "#A0622D"},
          {Sphere, {0, 0.22f, 0.26f}, o, {0.24f, 0.17f, 0.16f}, "#E8C39E"},
          {Sphere, {0, 0.26f, 0.34f}, o, U(0.08f), "#222222"},
          {Sphere, {0.1f, 0.36f, 0.24f}, o, U(0.07f), "#222222"},
          {Sphere, {-0.1f, 0.36f, 0.24f}, o, U(0.07f), "#222222"},
          {Sphere, {0, -0.22f, 0.22f}, o, {0.4f, 0.42f, 0.2f}, "#E8C39E"}}},
        {"Robot",
         BoxC({0, 0.12f, 0}, {1.0f, 1.15f, 0.55f}),
         {{Box, {0, -0.18f, 0}, o, {0.68f, 0.55f, 0.5f}, "#8FA3B8"},
          {Box, {0, 0.3f, 0}, o, {0.5f, 0.36f, 0.42f}, "#B8C7D6"},
          {Sphere, {0.12f, 0.33f, 0.2f}, o, U(0.1f), "#29E0FF"},
          {Sphere, {-0.12f, 0.33f, 0.2f}, o, U(0.1f), "#29E0FF"},
          {Cylinder, {0, 0.56f, 0}, o, {0.04f, 0.18f, 0.04f}, "#555555"},
          {Sphere, {0, 0.66f, 0}, o, U(0.1f), "#FF3B3B"},
          {Box, {0.42f, -0.18f, 0}, o, {0.13f, 0.48f, 0.18f}, "#5B7186"},
          {Box, {-0.42f, -0.18f, 0}, o, {0.13f, 0.48f, 0.18f}, "#5B7186"},
          {Box, {0, -0.13f, 0.25f}, o, {0.34f, 0.2f, 0.02f}, "#FFC83D"}}},
        {"Car",
         BoxC({0, -0.05f, 0}, {1.2f, 0.66f, 0.68f}),
         {{Box, {0, -0.1f, 0}, o, {1.2f, 0.34f, 0.6f}, "#2F7DF6"},
          {Box, {-0.05f, 0.16f, 0}, o, {0.6f, 0.28f, 0.54f}, "#9ED3FF"},
          {Cylinder, {0.36f, -0.26f, 0.3f}, {90, 0, 0}, {0.3f, 0.08f, 0.3f}, "#222222"},
          {Cylinder, {-0.36f, -0.26f, 0.3f}, {90, 0, 0}, {0.3f, 0.08f, 0.3f}, "#222222"},
          {Cylinder, {0.36f, -0.26f, -0.3f}, {90, 0, 0}, {0.3f, 0.08f, 0.3f}, "#222222"},
          {Cylinder, {-0.36f, -0.26f, -0.3f}, {90, 0, 0}, {0.3f, 0.08f, 0.3f}, "#222222"},
          {Box, {0.6f, -0.06f, 0.18f}, o, {0.02f, 0.08f, 0.12f}, "#FFF3B0"},
          {Box, {0.6f, -0.06f, -0.18f}, o, {0.02f, 0.08f, 0.12f}, "#FFF3B0"}}},
        {"Ball",
         SphereC(o, 0.45f),
         {{Sphere, o, o, U(0.9f), "#FF4D6D"},
          {Torus, o, o, {0.93f, 1.6f, 0.93f}, "#FFFFFF"},
          {Torus, o, {90, 0, 0}, {0.93f, 1.6f, 0.93f}, "#3AB8FF"}}},
        {"Drum",
         HullC(),
         {{Cylinder, o, o, {0.9f, 0.55f, 0.9f}, "#E63946"},
          {Cylinder, {0, 0.29f, 0}, o, {0.93f, 0.04f, 0.93f}, "#FFF3E0"},
          {Torus, {0, 0.27f, 0}, o, {0.95f, 0.5f, 0.95f}, "#F4D35E"},
          {Torus, {0, -0.27f, 0}, o, {0.95f, 0.5f, 0.95f}, "#F4D35E"},
          {Cylinder, {0.2f, 0.45f, 0}, {0, 0, 35}, {0.05f, 0.45f, 0.05f}, "#C68B59"},
          {Cylinder, {-0.2f, 0.45f, 0}, {0, 0, -35}, {0.05f, 0.45f, 0.05f}, "#C68B59"}}},
        {"Train",
         BoxC({0, 0.06f, 0}, {1.05f, 0.88f, 0.6f}),
         {{Box, {0.12f, -0.05f, 0}, o, {0.75f, 0.42f, 0.48f}, "#2EBD59"},
          {Box, {-0.3f, 0.17f, 0}, o, {0.38f, 0.55f, 0.5f}, "#E63946"},
          {Box, {-0.3f, 0.47f, 0}, o, {0.45f, 0.06f, 0.56f}, "#333333"},
          {Cylinder, {0.32f, 0.28f, 0}, o, {0.15f, 0.28f, 0.15f}, "#333333"},
          {Cylinder, {-0.28f, -0.3f, 0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Cylinder, {0.05f, -0.3f, 0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Cylinder, {0.35f, -0.3f, 0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Cylinder, {-0.28f, -0.3f, -0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Cylinder, {0.05f, -0.3f, -0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Cylinder, {0.35f, -0.3f, -0.26f}, {90, 0, 0}, {0.24f, 0.06f, 0.24f}, "#222222"},
          {Box, {0.5f, -0.05f, 0}, o, {0.04f, 0.2f, 0.3f}, "#FFD60A"}}},
        {"Airplane",
         HullC(),
         {{Capsule, o, {0, 0, 90}, {0.28f, 0.52f, 0.28f}, "#FFB703"},
          {Box, {0.05f, -0.02f, 0}, o, {0.3f, 0.05f, 1.2f}, "#3A86FF"},
          {Box, {-0.45f, 0.18f, 0}, o, {0.16f, 0.28f, 0.04f}, "#3A86FF"},
          {Box, {-0.45f, 0.04f, 0}, o, {0.14f, 0.04f, 0.45f}, "#3A86FF"},
          {Box, {0.56f, 0, 0}, o, {0.04f, 0.5f, 0.08f}, "#333333"},
          {Sphere, {0.22f, 0.1f, 0}, o, {0.2f, 0.14f, 0.22f}, "#9ED3FF"}}},
        {"Boat",
         HullC(),
         {{Box, {0, -0.22f, 0}, o, {0.9f, 0.26f, 0.55f}, "#E76F51"},
          {Cone, {0.5f, -0.22f, 0}, {0, 0, -90}, {0.55f, 0.22f, 0.26f}, "#E76F51"},
          {Box, {-0.15f, -0.02f, 0}, o, {0.4f, 0.18f, 0.4f}, "#FFFFFF"},
          {Cylinder, {0.1f, 0.25f, 0}, o, {0.05f, 0.7f, 0.05f}, "#8D5524"},
          {Box, {0.3f, 0.3f, 0}, o, {0.3f, 0.46f, 0.03f}, "#FFFFFF"},
          {Box, {0.18f, 0.6f, 0}, o, {0.16f, 0.08f, 0.02f}, "#E63946"}}},
        {"Dice",
         BoxC(o, U(0.8f)),
         {{Box, o, o, U(0.8f), "#F8F8F8"},
          {Sphere, {0, 0.4f, 0}, o, {0.16f, 0.05f, 0.16f}, "#D62828"},
          {Sphere, {0.18f, 0.18f, 0.4f}, o, {0.14f, 0.14f, 0.05f}, "#222222"},
          {Sphere, {-0.18f, -0.18f, 0.4f}, o, {0.14f, 0.14f, 0.05f}, "#222222"},
          {Sphere, {0.4f, 0.2f, 0.2f}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {0.4f, 0, 0}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {0.4f, -0.2f, -0.2f}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {-0.4f, 0.18f, 0.18f}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {-0.4f, -0.18f, -0.18f}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {-0.4f, 0.18f, -0.18f}, o, {0.05f, 0.13f, 0.13f}, "#222222"},
          {Sphere, {-0.4f, -0.18f, 0.18f}, o, {0.05f, 0.13f, 0.13f}, "#222222"}}},
        {"Donut",
         HullC(),
         {{Torus, o, o, {1.05f, 1.5f, 1.05f}, "#E9A15B"},
          {Torus, {0, 0.07f, 0}, o, {1.0f, 1.2f, 1.0f}, "#FF77B7"},
          {Box, {0.3f, 0.19f, 0.1f}, {0, 30, 0}, {0.1f, 0.03f, 0.03f}, "#FFFFFF"},
          {Box, {-0.25f, 0.19f, 0.2f}, {0, 80, 0}, {0.1f, 0.03f, 0.03f}, "#3AB8FF"},
          {Box, {0.05f, 0.19f, -0.35f}, {0, -20, 0}, {0.1f, 0.03f, 0.03f}, "#FFD60A"},
          {Box, {-0.3f, 0.19f, -0.2f}, {0, 50, 0}, {0.1f, 0.03f, 0.03f}, "#2EBD59"},
          {Box, {0.15f, 0.19f, 0.33f}, {0, -60, 0}, {0.1f, 0.03f, 0.03f}, "#FFFFFF"}},
         55},
        {"Apple",
         SphereC(o, 0.44f),
         {{Sphere, o, o, {0.88f, 0.8f, 0.88f}, "#E5383B"},
          {Cylinder, {0, 0.44f, 0}, {0, 0, 10}, {0.05f, 0.18f, 0.05f}, "#6B4226"},
          {Sphere, {0.12f, 0.48f, 0}, {0, 0, 25}, {0.22f, 0.05f, 0.1f}, "#38B000"}}},
        {"Cupcake",
         HullC(),
         {{Cylinder, {0, -0.2f, 0}, o, {0.68f, 0.42f, 0.68f}, "#F4A261"},
          {Sphere, {0, 0.1f, 0}, o, {0.82f, 0.5f, 0.82f}, "#FF8FAB"},
          {Sphere, {0, 0.28f, 0}, o, {0.5f, 0.3f, 0.5f}, "#FFC2D1"},
          {Sphere, {0, 0.46f, 0}, o, U(0.18f), "#D00000"}}},
        {"IceCream",
         HullC(),
         {{Cone, {0, -0.28f, 0}, {180, 0, 0}, {0.48f, 0.72f, 0.48f}, "#E0A458"},
          {Sphere, {0, 0.14f, 0}, o, U(0.54f), "#FFC8DD"},
          {Sphere, {0, 0.44f, 0}, o, U(0.42f), "#A2D2FF"}}},
        {"Mushroom",
         HullC(),
         {{Sphere, {0, 0.12f, 0}, o, {1.0f, 0.55f, 1.0f}, "#E63946"},
          {Cylinder, {0, -0.25f, 0}, o, {0.36f, 0.5f, 0.36f}, "#FFF1D6"},
          {Sphere, {0.22f, 0.3f, 0.22f}, o, U(0.13f), "#FFFFFF"},
          {Sphere, {-0.26f, 0.28f, 0.12f}, o, U(0.12f), "#FFFFFF"},
          {Sphere, {0, 0.38f, -0.2f}, o, U(0.12f), "#FFFFFF"},
          {Sphere, {0.05f, 0.24f, 0.38f}, o, U(0.11f), "#FFFFFF"}}},
        {"Cactus",
         CapsuleC({0, 0.05f, 0}, 0.3f, 1.15f),
         {{Capsule, {0, 0.05f, 0}, o, {0.34f, 0.38f, 0.34f}, "#2A9D3F"},
          {Capsule, {0.26f, 0.12f, 0}, o, {0.18f, 0.16f, 0.18f}, "#2A9D3F"},
          {Capsule, {-0.26f, 0.22f, 0}, o, {0.18f, 0.14f, 0.18f}, "#2A9D3F"},
          {Sphere, {0, 0.45f, 0}, o, U(0.12f), "#FF70A6"},
          {Cylinder, {0, -0.42f, 0}, o, {0.5f, 0.26f, 0.5f}, "#D8572A"}}},
        {"Snowman",
         CapsuleC({0, 0.05f, 0}, 0.3f, 1.3f),
         {{Sphere, {0, -0.3f, 0}, o, U(0.6f), "#FFFFFF"},
          {Sphere, {0, 0.08f, 0}, o, U(0.45f), "#FFFFFF"},
          {Sphere, {0, 0.38f, 0}, o, U(0.32f), "#FFFFFF"},
          {Cylinder, {0, 0.6f, 0}, o, {0.24f, 0.2f, 0.24f}, "#222222"},
          {Cylinder, {0, 0.51f, 0}, o, {0.38f, 0.03f, 0.38f}, "#222222"},
          {Cone, {0, 0.38f, 0.22f}, {90, 0, 0}, {0.07f, 0.2f, 0.07f}, "#FF7F11"},
          {Sphere, {0, 0.1f, 0.22f}, o, U(0.06f), "#222222"},
          {Torus, {0, 0.22f, 0}, o, {0.5f, 0.6f, 0.5f}, "#E63946"}}},
        {"Crown",
         HullC(),
         {{Cylinder, {0, -0.12f, 0}, o, {0.8f, 0.34f, 0.8f}, "#FFC300"},
          {Cone, {0, 0.2f, 0.34f}, o, {0.18f, 0.3f, 0.18f}, "#FFC300"},
          {Cone, {0.32f, 0.2f, 0.1f}, o, {0.18f, 0.3f, 0.18f}, "#FFC300"},
          {Cone, {0.2f, 0.2f, -0.28f}, o, {0.18f, 0.3f, 0.18f}, "#FFC300"},
          {Cone, {-0.2f, 0.2f, -0.28f}, o, {0.18f, 0.3f, 0.18f}, "#FFC300"},
          {Cone, {-0.32f, 0.2f, 0.1f}, o, {0.18f, 0.3f, 0.18f}, "#FFC300"},
          {Sphere, {0, -0.12f, 0.39f}, o, U(0.13f), "#E63946"},
          {Sphere, {0.34f, -0.12f, 0.18f}, o, U(0.11f), "#3A86FF"},
          {Sphere, {-0.34f, -0.12f, 0.18f}, o, U(0.11f), "#2EBD59"}}},
        {"Gem",
         HullC(),
         {{Cone, {0, -0.14f, 0}, {180, 0, 0}, {0.9f, 0.56f, 0.9f}, "#22C3E6"},
          {Cylinder, {0, 0.18f, 0}, o, {0.9f, 0.1f, 0.9f}, "#5CE1F5"},
          {Cylinder, {0, 0.28f, 0}, o, {0.6f, 0.1f, 0.6f}, "#A7F3FF"}},
         30},
        {"Key",
         BoxC({0.02f, -0.02f, 0}, {1.15f, 0.5f, 0.16f}),
         {{Torus, {-0.36f, 0, 0}, {90, 0, 0}, {0.48f, 0.5f, 0.48f}, "#FFD166"},
          {Box, {0.15f, 0, 0}, o, {0.7f, 0.1f, 0.1f}, "#FFD166"},
          {Box, {0.42f, -0.12f, 0}, o, {0.08f, 0.16f, 0.1f}, "#FFD166"},
          {Box, {0.28f, -0.1f, 0}, o, {0.08f, 0.12f, 0.1f}, "#FFD166"},
          {Sphere, {-0.36f, 0, 0}, o, {0.14f, 0.14f, 0.06f}, "#E63946"}}},
        {"Bell",
         HullC(),
         {{Sphere, {0, 0.12f, 0}, o, U(0.58f), "#FFB703"},
          {Cylinder, {0, -0.06f, 0}, o, {0.68f, 0.36f, 0.68f}, "#FFB703"},
          {Torus, {0, -0.24f, 0}, o, {0.86f, 0.8f, 0.86f}, "#FB8500"},
          {Sphere, {0, -0.34f, 0}, o, U(0.18f), "#8D5524"},
          {Torus, {0, 0.44f, 0}, {90, 0, 0}, {0.28f, 0.6f, 0.28f}, "#FB8500"}}},
        {"Lollipop",
         HullC(),
         {{Cylinder, {0, 0.22f, 0}, {90, 0, 0}, {0.72f, 0.14f, 0.72f}, "#FF4D9A"},
          {Torus, {0, 0.22f, 0.07f}, {90, 0, 0}, {0.46f, 0.5f, 0.46f}, "#FFFFFF"},
          {Sphere, {0, 0.22f, 0.07f}, o, {0.12f, 0.12f, 0.03f}, "#FFD60A"},
          {Cylinder, {0, -0.34f, 0}, o, {0.07f, 0.5f, 0.07f}, "#FFFFFF"}}},
        {"Umbrella",
         HullC(),
         {{Cone, {0, 0.28f, 0}, o, {1.15f, 0.36f, 1.15f}, "#9D4EDD"},
          {Sphere, {0, 0.47f, 0}, o, U(0.08f), "#FFD60A"},
          {Cylinder, {0, -0.12f, 0}, o, {0.05f, 0.75f, 0.05f}, "#444444"},
          {Torus, {0.08f, -0.5f, 0}, {90, 0, 0}, {0.22f, 0.5f, 0.22f}, "#444444"}}},
        {"Penguin",
         CapsuleC({0, -0.02f, 0}, 0.32f, 1.05f),
         {{Capsule, {0, -0.02f, 0}, o, {0.6f, 0.4f, 0.56f}, "#1D3557"},
          {Sphere, {0, -0.1f, 0.15f}, o, {0.44f, 0.6f, 0.34f}, "#FFFFFF"},
          {Sphere, {0.1f, 0.24f, 0.24f}, o, U(0.08f), "#FFFFFF"},
          {Sphere, {-0.1f, 0.24f, 0.24f}, o, U(0.08f), "#FFFFFF"},
          {Sphere, {0.1f, 0.24f, 0.27f}, o, U(0.04f), "#222222"},
          {Sphere, {-0.1f, 0.24f, 0.27f}, o, U(0.04f), "#222222"},
          {Cone, {0, 0.15f, 0.32f}, {90, 0, 0}, {0.12f, 0.16f, 0.1f}, "#FF9F1C"},
          {Box, {0.12f, -0.48f, 0.08f}, o, {0.16f, 0.05f, 0.22f}, "#FF9F1C"},
          {Box, {-0.12f, -0.48f, 0.08f}, o, {0.16f, 0.05f, 0.22f}, "#FF9F1C"},
          {Sphere, {0.3f, -0.04f, 0}, {0, 0, 15}, {0.12f, 0.45f, 0.26f}, "#1D3557"},
          {Sphere, {-0.3f, -0.04f, 0}, {0, 0, -15}, {0.12f, 0.45f, 0.26f}, "#1D3557"}}},
        {"Pencil",
         CapsuleC({-0.04f, 0, 0}, 0.12f, 1.3f, 0),
         {{Cylinder, {-0.1f, 0, 0}, {0, 0, 90}, {0.22f, 0.85f, 0.22f}, "#FFB703"},
          {Cone, {0.44f, 0, 0}, {0, 0, -90}, {0.22f, 0.24f, 0.22f}, "#F1C27D"},
          {Cone, {0.53f, 0, 0}, {0, 0, -90}, {0.08f, 0.07f, 0.08f}, "#333333"},
          {Cylinder, {-0.56f, 0, 0}, {0, 0, 90}, {0.23f, 0.06f, 0.23f}, "#C0C0C0"},
          {Cylinder, {-0.63f, 0, 0}, {0, 0, 90}, {0.22f, 0.1f, 0.22f}, "#FF8FA3"}}},
        {"Cup",
         HullC(),
         {{Cylinder, o, o, {0.64f, 0.72f, 0.64f}, "#06D6A0"},
          {Cylinder, {0, 0.34f, 0}, o, {0.54f, 0.06f, 0.54f}, "#6F4E37"},
          {Torus, {0.36f, 0, 0}, {90, 0, 0}, {0.42f, 0.6f, 0.42f}, "#06D6A0"},
          {Torus, {0, -0.18f, 0}, o, {0.67f, 0.4f, 0.67f}, "#FFFFFF"}}},
        {"Tree",
         HullC(),
         {{Cylinder, {0, -0.4f, 0}, o, {0.2f, 0.35f, 0.2f}, "#8D5524"},
          {Cone, {0, -0.08f, 0}, o, {0.95f, 0.45f, 0.95f}, "#2D6A4F"},
          {Cone, {0, 0.2f, 0}, o, {0.75f, 0.42f, 0.75f}, "#40916C"},
          {Cone, {0, 0.45f, 0}, o, {0.52f, 0.36f, 0.52f}, "#52B788"},
          {Sphere, {0, 0.64f, 0}, o, U(0.12f), "#FFD60A"}}},
        {"House",
         BoxC({0, 0.02f, 0}, {0.9f, 1.05f, 0.76f}),
         {{Box, {0, -0.18f, 0}, o, {0.8f, 0.6f, 0.7f}, "#F4F1DE"},
          {Box, {0, 0.14f, 0}, {0, 0, 45}, {0.56f, 0.56f, 0.76f}, "#E07A5F"},
          {Box, {0, -0.3f, 0.36f}, o, {0.2f, 0.34f, 0.02f}, "#8D5524"},
          {Box, {0.25f, -0.08f, 0.36f}, o, {0.16f, 0.16f, 0.02f}, "#90E0EF"},
          {Box, {-0.25f, -0.08f, 0.36f}, o, {0.16f, 0.16f, 0.02f}, "#90E0EF"},
          {Box, {0.24f, 0.38f, 0}, o, {0.12f, 0.24f, 0.12f}, "#B23A48"}}},
        {"Hammer",
         BoxC({0, 0.02f, 0}, {0.62f, 1.1f, 0.24f}),
         {{Cylinder, {0, -0.1f, 0}, o, {0.1f, 0.85f, 0.1f}, "#C68B59"},
          {Box, {0, 0.4f, 0}, o, {0.6f, 0.22f, 0.22f}, "#6C757D"},
          {Box, {-0.28f, 0.4f, 0}, o, {0.06f, 0.24f, 0.24f}, "#495057"},
          {Cylinder, {0, -0.4f, 0}, o, {0.13f, 0.28f, 0.13f}, "#E63946"}}},
        {"Heart",
         HullC(),
         {{Sphere, {0.2f, 0.12f, 0}, o, {0.52f, 0.52f, 0.42f}, "#FF006E"},
          {Sphere, {-0.2f, 0.12f, 0}, o, {0.52f, 0.52f, 0.42f}, "#FF006E"},
          {Box, {0, -0.08f, 0}, {0, 0, 45}, {0.52f, 0.52f, 0.38f}, "#FF006E"},
          {Sphere, {-0.2f, 0.22f, 0.16f}, o, {0.12f, 0.08f, 0.05f}, "#FFB3D1"}}},
        {"Fish",
         HullC(),
         {{Sphere, {0.05f, 0, 0}, o, {0.9f, 0.55f, 0.36f}, "#FF9F1C"},
          {Cone, {-0.52f, 0, 0}, {0, 0, -90}, {0.46f, 0.28f, 0.1f}, "#FF6B35"},
          {Sphere, {0.32f, 0.08f, 0.13f}, o, U(0.09f), "#FFFFFF"},
          {Sphere, {0.34f, 0.08f, 0.16f}, o, U(0.045f), "#222222"},
          {Cone, {0, 0.3f, 0}, o, {0.3f, 0.18f, 0.06f}, "#FF6B35"},
          {Box, {0.05f, 0, 0}, o, {0.08f, 0.5f, 0.37f}, "#FFFFFF"}}},
        {"SpinningTop",
         HullC(),
         {{Cone, {0, -0.16f, 0}, {180, 0, 0}, {0.9f, 0.6f, 0.9f}, "#4361EE"},
          {Cylinder, {0, 0.18f, 0}, o, {0.92f, 0.12f, 0.92f}, "#F72585"},
          {Cylinder, {0, 0.38f, 0}, o, {0.12f, 0.3f, 0.12f}, "#FFD60A"},
          {Torus, {0, 0.04f, 0}, o, {0.72f, 0.5f, 0.72f}, "#FFD60A"}}},
        {"Trophy",
         HullC(),
         {{Cylinder, {0, 0.28f, 0}, o, {0.6f, 0.3f, 0.6f}, "#FFC300"},
          {Sphere, {0, 0.12f, 0}, o, {0.6f, 0.45f, 0.6f}, "#FFC300"},
          {Torus, {0.33f, 0.22f, 0}, {90, 0, 0}, {0.3f, 0.6f, 0.3f}, "#FFC300"},
          {Torus, {-0.33f, 0.22f, 0}, {90, 0, 0}, {0.3f, 0.6f, 0.3f}, "#FFC300"},
          {Cylinder, {0, -0.22f, 0}, o, {0.12f, 0.3f, 0.12f}, "#FFB703"},
          {Box, {0, -0.42f, 0}, o, {0.48f, 0.14f, 0.48f}, "#8D5524"},
          {Sphere, {0, 0.1f, 0.28f}, o, {0.12f, 0.12f, 0.04f}, "#E63946"}}},
        {"Cherry",
         SphereC({0, -0.02f, 0}, 0.45f),
         {{Sphere, {0.2f, -0.22f, 0}, o, U(0.44f), "#D00000"},
          {Sphere, {-0.2f, -0.2f, 0.02f}, o, U(0.44f), "#E5383B"},
          {Cylinder, {0.1f, 0.14f, 0}, {0, 0, 20}, {0.04f, 0.5f, 0.04f}, "#2D6A4F"},
          {Cylinder, {-0.1f, 0.14f, 0}, {0, 0, -20}, {0.04f, 0.5f, 0.04f}, "#2D6A4F"},
          {Sphere, {0.12f, 0.4f, 0}, {0, 0, -20}, {0.26f, 0.05f, 0.12f}, "#38B000"},
          {Sphere, {0.3f, -0.12f, 0.16f}, o, U(0.08f), "#FF8FA3"}}},
        {"Lantern",
         CapsuleC(o, 0.38f, 1.25f),
         {{Sphere, o, o, {0.76f, 0.88f, 0.76f}, "#FF595E"},
          {Torus, o, o, {0.8f, 0.4f, 0.8f}, "#FFCA3A"},
          {Cylinder, {0, 0.42f, 0}, o, {0.4f, 0.08f, 0.4f}, "#FFCA3A"},
          {Cylinder, {0, -0.42f, 0}, o, {0.4f, 0.08f, 0.4f}, "#FFCA3A"},
          {Torus, {0, 0.52f, 0}, {90, 0, 0}, {0.26f, 0.5f, 0.26f}, "#333333"},
          {Cylinder, {0, -0.54f, 0}, o, {0.06f, 0.16f, 0.06f}, "#FFCA3A"}}},
    };
}

// Distances to the unit primitives as the renderer draws them.
float UnitDistance(Kind k, V3 p) {
    // Signed distances, negative inside, with sharp edges and in unscaled space. PartDistance
    // brings points here for the collider's hull; the visible surface goes through ScaledDistance
    // instead.
    switch (k) {
    case Box: {
        // q says how far the point lies beyond each pair of faces. Outside, only the positive
        // components count; inside, the nearest face gives a negative distance. For (0.8, 0, 0) q
        // is (0.3, -0.5, -0.5) and the result 0.3; at the centre it is -0.5.
        V3 q = Abs(p) - U(0.5f);
        return Length(Max(q, 0)) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
    }
    case Sphere:
        return Length(p) - 0.5f;
    case Cylinder: {
        // The cylinder is round about y, so the problem shrinks to a rectangle in two dimensions:
        // dx is the distance past the side and dy past the caps, joined in the same way as for the
        // box.
        float dx = std::sqrt(p.x * p.x + p.z * p.z) - 0.5f;
        float dy = std::fabs(p.y) - 0.5f;
        return std::min(std::max(dx, dy), 0.0f) + std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    }
    case Capsule: {
        // The closest point on the core segment from y = -0.5 to 0.5. Taking it away leaves a
        // plain sphere distance, so the capsule reaches from y = -1 to y = 1.
        float y = std::clamp(p.y, -0.5f, 0.5f);
        return Length({p.x, p.y - y, p.z}) - 0.5f;
    }
    case Cone: {
        // Base radius 0.5 at y = -0.5, apex at y = 0.5.
        float q = std::sqrt(p.x * p.x + p.z * p.z);
        float h = 1.0f, r = 0.5f;
        float y = p.y + 0.5f;
        // Distance to the slanted side, as a line in the plane of q and y. It is zero at the base
        // rim (q = 0.5, y = 0: 0.5 - 0.5) and at the apex (q = 0, y = 1). The larger of this and
        // the two end planes is the distance inside, and past an edge it is at most the true one.
        float side = (q * h + r * (y - h)) / std::sqrt(h * h + r * r);
        return std::max(side, std::max(-y, y - h));
    }
    case Torus: {
        // Distance from the ring's centre line, measured in the ring's plane. Ring radius 0.35
        // plus tube radius 0.15 gives an outer radius of 0.5, in line with the width of the other
        // primitives.
        float q = std::sqrt(p.x * p.x + p.z * p.z) - 0.35f;
        return std::sqrt(q * q + p.y * p.y) - 0.15f;
    }
    }
    // Reached only by a value outside the enum. So large a distance means no surface near, and the
    // minimum taken over the parts ignores it.
    return 1e9f;
}

// A part with what the distance functions need worked out once, since they run many times for
// every pixel and mesh point. It points into the Model's own list of parts, so that Model must
// outlive it.
struct Placed {
    const Part* part;
    Q rotation;
    Q inverse;
    // The smallest of the three scales. It turns a distance in unit space into one in model space
    // that is never too long.
    float minScale;
    V3 rgb;
    float round; // radius of the rounded edges
    float blend; // width of the fillet joining it to the parts before it
};

// "%06x" reads up to six hex digits into one number, and the shifts take it apart: "#FF8A00" gives
// 255, 138 and 0, so about (1, 0.54, 0). If nothing can be read, v stays 0 and the colour is
// black.
V3 ParseColor(const char* hex) {
    unsigned v = 0;
    std::sscanf(hex + 1, "%06x", &v);
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}

// Keeps the order of the parts, so an index into the result is also an index into m.parts.
// ToyMaterial and the mesh's material numbers both rely on it.
std::vector<Placed> Place(const Model& m) {
    std::vector<Placed> out;
    for (const Part& p : m.parts) {
        Q r = Euler(p.euler);
        // The thinnest side sets both rounding and fillet. For the Duck's body, 0.65 thin, 0.078
        // and 0.195 are cut to 0.06 and 0.07. For its eye of 0.09, the rounding 0.0108 is raised
        // to 0.02 and the fillet stays at 0.027.
        float minScale = std::min(p.scale.x, std::min(p.scale.y, p.scale.z));
        // Small parts (eyes, spots) get small fillets, so they stay crisp and do not swell.
        out.push_back({&p, r, Conjugate(r), minScale, ParseColor(p.color),
                       std::clamp(0.12f * minScale, 0.02f, 0.06f),
                       std::clamp(0.3f * minScale, 0.01f, 0.07f)});
    }
    return out;
}

// Distance to the sharp, unjoined part. The point is moved, turned and divided into unit space,
// and the result is multiplied by the smallest scale. For stretched parts that is too short rather
// than too long, so the march in HullPoints cannot jump through a surface. No scale may be zero.
float PartDistance(const Placed& pl, V3 p) {
    V3 local = Rotate(pl.inverse, p - pl.part->pos);
    V3 s = pl.part->scale;
    return UnitDistance(pl.part->kind, {local.x / s.x, local.y / s.y, local.z / s.z}) * pl.minScale;
}

// Distance to an ellipse or ellipsoid with the given radii: near enough to exact close to the
// surface, where meshing and fillets read it, and never wildly off far away.
float EllipsoidDistance(V3 p, V3 r) {
    // k0 is 1 on the surface, below it inside, and k1 measures how fast it changes there, so k0
    // (k0 - 1) / k1 turns it back into a length. With equal radii the formula is exactly the
    // distance to a sphere. At the centre k1 is 0, and minus the smallest radius stands in for the
    // division.
    V3 a{p.x / r.x, p.y / r.y, p.z / r.z};
    V3 b{p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)};
    float k0 = Length(a), k1 = Length(b);
    return k1 > 1e-9f ? k0 * (k0 - 1) / k1 : -std::min(r.x, std::min(r.y, r.z));
}
float EllipseDistance(float x, float y, float rx, float ry) {
    // With z at 0 the third axis adds nothing to either length. Its radius of 1 is larger than any
    // half size in the tables, so it does not win the minimum taken at the centre either.
    return EllipsoidDistance({x, y, 0}, {rx, ry, 1});
}

// Half the thickness below which a part would fall between the points the mesh is made on.
constexpr float kThinnest = 0.02f;

// Distance to a part as its scale stretches it. Boxes, cylinders and cones get edges rounded by
// `round`: the shape is shrunk by `round` and then grown by it, so it keeps its size and a part
// thinner than twice the rounding becomes a solid slab rather than a sliver.
float ScaledDistance(Kind k, V3 p, V3 scale, float round) {
    // The floor of 0.001 is for parts thinner than twice the rounding. The Robot's chest plate is
    // 0.02 deep and rounded by 0.02: its half size would be -0.01, becomes 0.001, and after
    // growing back the plate is 0.042 thick. Its width of 0.34 comes out unchanged.
    V3 h = Max(scale * 0.5f - U(round), 0.001f); // half sizes of the shrunk shape
    switch (k) {
    case Box: {
        // The same sum as in UnitDistance, taken for the shrunk half sizes. Subtracting round
        // moves the whole surface outwards, which rounds the edges.
        V3 q = Abs(p) - h;
        return Length(Max(q, 0)) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f) - round;
    }
    case Sphere: // round already; a flat one keeps some thickness
        return EllipsoidDistance(p, Max(scale * 0.5f, kThinnest));
    case Cylinder: {
        // x and z may be scaled differently, so the cross-section is an ellipse rather than a
        // circle. Side and caps are then joined as in the unit cylinder.
        float dx = EllipseDistance(p.x, p.z, h.x, h.z);
        float dy = std::fabs(p.y) - h.y;
        return std::min(std::max(dx, dy), 0.0f) + std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) - round;
    }
    case Capsule: {
        // A scaled capsule: an ellipsoid swept along the middle half of its height.
        float y = std::clamp(p.y, -scale.y * 0.5f, scale.y * 0.5f);
        // The core reaches half the y scale up and down, and the ellipsoid adds the same again at
        // each end. Height is therefore twice the y scale, as for the unit capsule.
        return EllipsoidDistance({p.x, p.y - y, p.z}, Max(scale * 0.5f, kThinnest));
    }
    case Cone: {
        // Base ellipse at y = -h.y, apex at y = h.y; the slope taken from the mean radius.
        float rx = h.x, rz = h.z, r = 0.5f * (rx + rz), height = 2 * h.y;
        // Squeezes the elliptical base to a circle of the mean radius: a point on the ellipse's
        // rim gets exactly r, whatever its direction. The slope below can then be worked out as
        // for a round cone.
        float radial = std::sqrt(p.x * p.x / (rx * rx) + p.z * p.z / (rz * rz)) * r;
        float y = p.y + h.y;
        float side = (radial * height + r * (y - height)) / std::sqrt(height * height + r * r);
        return std::max(side, std::max(-y, y - height)) - round;
    }
    case Torus: {
        // Ring 0.35 and tube 0.15 of the unit torus, the tube stretched by the scale's height.
        float ring = 0.35f * 0.5f * (scale.x + scale.z);
        // The ring is a circle of the mean of the x and z scales. A scale of (0.48, 0.5, 0.48)
        // gives a ring of radius 0.168 with a tube 0.072 wide and 0.075 high, both as radii. The y
        // scale thickens the tube without widening the ring.
        float q = std::sqrt(p.x * p.x + p.z * p.z) - ring;
        float tubeR = std::max(0.15f * 0.5f * (scale.x + scale.z), kThinnest);
        float tubeY = std::max(0.15f * scale.y, kThinnest);
        return EllipseDistance(q, p.y, tubeR, tubeY);
    }
    }
    return 1e9f;
}

// The toy's surface: every part with rounded edges, melted into the parts before it, so edges
// are soft and parts join with a fillet instead of a seam.
float RoundedPartDistance(const Placed& pl, V3 p) {
    // Only position and rotation are undone here. The scale goes into the shape itself, so the
    // result is already in model units and, unlike in PartDistance, needs no minScale.
    return ScaledDistance(pl.part->kind, Rotate(pl.inverse, p - pl.part->pos), pl.part->scale, pl.round);
}

// Polynomial smooth minimum: a fillet about k wide where two surfaces meet.
float SmoothMin(float a, float b, float k) {
    // h is 1 where both surfaces are equally near and falls to 0 once they differ by k or more,
    // where the result is the plain minimum. With a = b = 0 and k = 0.07 the result is -0.0175, so
    // the joint swells outwards by that much. k must be above zero; Place keeps it at 0.01 or
    // more.
    float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

float ToyDistance(const std::vector<Placed>& parts, V3 p) {
    // Far more than any blend width, so the first part comes through unchanged. The fillet's width
    // is that of the part being added, so the order of the parts affects the shape.
    float d = 1e9f;
    for (const Placed& pl : parts)
        d = SmoothMin(d, RoundedPartDistance(pl, p), pl.blend);
    return d;
}

// The part whose surface is outermost at p gives the colour there.
int ToyMaterial(const std::vector<Placed>& parts, V3 p) {
    // Returns an index into parts. Distances are taken before blending, so a fillet's surface goes
    // to whichever part is nearer, and the strict comparison leaves a tie with the earlier one. An
    // empty list would give 0, which callers could not use as an index.
    int which = 0;
    float best = 1e9f;
    for (size_t i = 0; i < parts.size(); ++i) {
        float d = RoundedPartDistance(parts[i], p);
        if (d < best) {
            best = d;
            which = static_cast<int>(i);
        }
    }
    return which;
}

V3 Normal(const std::vector<Placed>& parts, V3 p) {
    // The distance grows fastest straight out of the surface, so its differences along the three
    // axes point along the normal. The division by 2e is left out because Normalize removes the
    // length anyway. Each normal costs six walks over all the parts.
    const float e = 0.001f;
    auto d = [&](V3 q) { return ToyDistance(parts, q); };
    return Normalize({d(p + V3{e, 0, 0}) - d(p - V3{e, 0, 0}), d(p + V3{0, e, 0}) - d(p - V3{0, e, 0}),
                      d(p + V3{0, 0, e}) - d(p - V3{0, 0, e})});
}

// Creases and the insides of joins are darker: how much of the space just off the surface the
// toy itself fills. Baked into the mesh and the picture alike.
float AmbientOcclusion(const std::vector<Placed>& parts, V3 p, V3 n) {
    // Above open, flat surface the distance at height h is h itself and nothing is added; geometry
    // nearby makes it shorter. Five samples from 0.035 to 0.175 count less the farther out they
    // lie. If each distance were half its height, occluded would be about 0.084 and the result
    // about 0.75. The floor of 0.25 keeps the deepest crease from going black.
    float occluded = 0, weight = 1;
    for (int i = 1; i <= 5; ++i) {
        float h = 0.035f * static_cast<float>(i);
        occluded += (h - ToyDistance(parts, p + n * h)) * weight;
        weight *= 0.6f;
    }
    return std::clamp(1 - 3.0f * occluded, 0.25f, 1.0f);
}

// The play field's light, and the lighting terms of the window's lit pass, so a picture looks
// like its toy on the field.
const V3 kLightColor{1.0f, 0.95f, 0.88f};
const V3 kSky{0.549f, 0.549f, 0.627f};
// Light from below, a dimmer and warmer version of the sky: about (0.38, 0.33, 0.34). It is worked
// out from kSky and so has to stay below it.
const V3 kGround{kSky.x * 0.7f, kSky.y * 0.6f, kSky.z * 0.55f};
// All three directions must be unit vectors pointing away from the surface. Colours are squared on
// the way in and rooted on the way out, so that light adds up in roughly linear space. The result
// can exceed 1, and the caller has to cap it.
V3 Shade(V3 albedo, V3 n, V3 toViewer, V3 toLight, float ao, float lit) {
    V3 c = {albedo.x * albedo.x, albedo.y * albedo.y, albedo.z * albedo.z};
    // 0 for a surface facing straight down and 1 for one facing straight up; it blends ground
    // light into sky light. Occlusion dims this ambient part and the rim, but not the direct
    // light.
    float up = n.y * 0.5f + 0.5f;
    V3 ambient = (kGround * (1 - up) + kSky * up) * ao;
    float direct = std::max(Dot(n, toLight), 0.0f) * lit;
    // The highlight is strongest where the normal lies halfway between light and viewer.
    // Multiplying by direct removes it in shadow and on sides turned away from the light.
    float h = std::max(Dot(n, Normalize(toLight + toViewer)), 0.0f);
    float specular = std::pow(h, 48.0f) * 0.5f * direct;
    // Near 0 where the surface faces the viewer and 1 where it is seen edge on. The cube confines
    // the rim light to a narrow band at the silhouette.
    float edge = 1 - std::max(Dot(n, toViewer), 0.0f);
    float rim = edge * edge * edge * 0.35f * ao;
    V3 lightSum = ambient + kLightColor * direct + kSky * rim;
    V3 out{c.x * lightSum.x, c.y * lightSum.y, c.z * lightSum.z};
    // Added after the toy's own colour is multiplied in, so a highlight shows the light's colour
    // even on a dark part.
    out = out + kLightColor * specular;
    return {std::sqrt(out.x), std::sqrt(out.y), std::sqrt(out.z)};
}

// How much light reaches p: a soft shadow from the toy's own parts, found by marching towards
// the light and keeping the closest miss.
float SoftShadow(const std::vector<Placed>& parts, V3 p, V3 toLight) {
    // Starts a little way out, or the surface at p would count as its own blocker.
    float lit = 1, t = 0.02f;
    for (int i = 0; i < 48 && t < 2; ++i) {
        float d = ToyDistance(parts, p + toLight * t);
        if (d < 0.0005f) return 0.25f;
        // d / t is how widely the ray clears an obstacle for its distance. A clearance of a tenth
        // or more counts as fully lit. Missing by 0.02 at t = 0.5 gives 0.4, and the function then
        // returns 0.55.
        lit = std::min(lit, 10 * d / t);
        // The minimum step keeps the march moving along a grazing surface, and the maximum keeps
        // it from stepping over a near miss. A shadow is never darker than 0.25, the value for a
        // direct hit.
        t += std::clamp(d, 0.01f, 0.1f);
    }
    return 0.25f + 0.75f * std::clamp(lit, 0.0f, 1.0f);
}

// A three-quarter view from the front and a little above, orthographic, with a soft outline.
bool RenderPicture(const Model& m, const std::string& file) {
    // Works on a 384 pixel square and averages each 3 x 3 block into one of the 128 x 128 final
    // pixels, which smooths the edges of both toy and outline.
    constexpr int kSize = 128, kSuper = 3, kBig = kSize * kSuper;
    auto parts = Place(m);
    Q view = Euler({m.iconPitch, -25, 0});
    V3 forward = Rotate(view, {0, 0, -1});
    V3 right = Rotate(view, {1, 0, 0});
    V3 up = Rotate(view, {0, 1, 0});
    // Points from the toy towards the light. It is fixed in the model's space and does not turn
    // with the view, so a kind with another iconPitch is lit from the same side of the toy.
    V3 light = Normalize({-0.4f, 0.8f, 0.6f});
    // The picture shows 1.56 units each way, which leaves a margin round a toy of about 1.2 units.
    const float halfExtent = 0.78f;
    std::vector<float> rgba(static_cast<size_t>(kBig) * kBig * 4, 0.0f);
    std::vector<float> depth(static_cast<size_t>(kBig) * kBig, 1e9f);
    for (int py = 0; py < kBig; ++py) {
        for (int px = 0; px < kBig; ++px) {
            // The half takes the middle of the pixel. v runs the other way from u because image
            // rows count downwards while the view's up points up.
            float u = ((px + 0.5f) / kBig * 2 - 1) * halfExtent;
            float v = (1 - (py + 0.5f) / kBig * 2) * halfExtent;
            // Rays are parallel and start 3 units in front of the plane through the model's
            // origin. Marching from t = 2.1 to 4 therefore covers 0.9 units before that plane and
            // 1 unit behind it.
            V3 origin = right * u + up * v - forward * 3.0f;
            // From the sphere the toy fits in, in short steps: the distances are estimates.
            float t = 2.1f;
            bool hitSurface = false;
            for (int step = 0; step < 240 && t < 4; ++step) {
                float d = ToyDistance(parts, origin + forward * t);
                if (d < 0.0008f) {
                    hitSurface = true;
                    break;
                }
                // Taking nine tenths of the distance, and never more than 0.05, allows for
                // estimates that come out too long. The smallest step keeps a ray that skims the
                // surface from stalling.
                t += std::clamp(d * 0.9f, 0.0005f, 0.05f);
            }
            // Pixels that miss stay transparent and keep a depth of 1e9; the outline and the
            // averaging below both rely on the zero alpha.
            if (!hitSurface) continue;
            V3 p = origin + forward * t;
            V3 n = Normal(parts, p);
            V3 c = parts[static_cast<size_t>(ToyMaterial(parts, p))].rgb;
            // The shadow ray starts slightly off the surface along the normal, so that small
            // errors in the hit point do not put the surface in its own shadow.
            V3 shaded = Shade(c, n, forward * -1.0f, light, AmbientOcclusion(parts, p, n),
                              SoftShadow(parts, p + n * 0.01f, light));
            size_t i = static_cast<size_t>(py) * kBig + static_cast<size_t>(px);
            rgba[i * 4 + 0] = std::min(shaded.x, 1.0f);
            rgba[i * 4 + 1] = std::min(shaded.y, 1.0f);
            rgba[i * 4 + 2] = std::min(shaded.z, 1.0f);
            rgba[i * 4 + 3] = 1;
            depth[i] = t;
        }
    }
    // A dark outline where coverage or depth jumps, as toy icons have.
    std::vector<float> lined = rgba;
    // Comes to 4 large pixels, about 1.3 in the final picture. The search reads rgba and writes to
    // lined; drawing into the image being read would let outline pixels pass for toy and spread.
    const int w = 2 * kSuper / 2 + 1;
    for (int py = 0; py < kBig; ++py) {
        for (int px = 0; px < kBig; ++px) {
            size_t i = static_cast<size_t>(py) * kBig + static_cast<size_t>(px);
            bool edge = false;
            for (int dy = -w; dy <= w && !edge; ++dy)
                for (int dx = -w; dx <= w && !edge; ++dx) {
                    int x = px + dx, y = py + dy;
                    if (dx * dx + dy * dy > w * w) continue;
                    // Neighbours outside the image are skipped, not counted as empty, so a toy
                    // touching the border gets no line along it.
                    if (x < 0 || y < 0 || x >= kBig || y >= kBig) continue;
                    size_t j = static_cast<size_t>(y) * kBig + static_cast<size_t>(x);
                    // A change of coverage marks pixels on both sides, so the outer outline lies
                    // half on the toy and half around it. A jump in depth marks only the nearer
                    // pixel, the one with a neighbour more than 0.12 behind it, so inner lines
                    // stay on the part in front.
                    if ((rgba[i * 4 + 3] > 0) != (rgba[j * 4 + 3] > 0))
                        edge = true;
                    else if (rgba[i * 4 + 3] > 0 && depth[j] - depth[i] > 0.12f)
                        edge = true;
                }
            if (edge) {
                lined[i * 4 + 0] = 0.16f;
                lined[i * 4 + 1] = 0.12f;
                lined[i * 4 + 2] = 0.2f;
                // An outlined pixel becomes opaque even where the toy did not cover it.
                lined[i * 4 + 3] = 1;
            }
        }
    }
    std::vector<unsigned char> out(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSuper; ++sy)
                for (int sx = 0; sx < kSuper; ++sx) {
                    size_t j =
                        (static_cast<size_t>(y * kSuper + sy) * kBig + static_cast<size_t>(x * kSuper + sx)) *
                        4;
                    // Colours are weighted by alpha so that empty samples, which are black, do not
                    // darken the edge. If 3 of 9 samples are outline, alpha becomes 85 and the
                    // colour is the average of those three alone.
                    float a = lined[j + 3];
                    for (int c = 0; c < 3; ++c)
                        acc[c] += lined[j + static_cast<size_t>(c)] * a;
                    acc[3] += a;
                }
            size_t o = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
            float a = acc[3] / (kSuper * kSuper);
            // Dividing by the summed alpha undoes the weighting. A block with nothing in it would
            // divide by zero, so it is written as black with zero alpha.
            for (int c = 0; c < 3; ++c)
                out[o + static_cast<size_t>(c)] =
                    static_cast<unsigned char>(std::lround(acc[3] > 0 ? acc[c] / acc[3] * 255 : 0));
            out[o + 3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return stbi_write_png(file.c_str(), kSize, kSize, 4, out.data(), kSize * 4) != 0;
}

// At most 32 corners: the points of the model's surface farthest along 32 spread directions.
std::vector<V3> HullPoints(const Model& m) {
    // The hull is taken from the sharp parts, without rounding or fillets, so it can differ
    // slightly from the drawn surface.
    auto parts = Place(m);
    std::vector<V3> surface;
    for (const Placed& pl : parts) {
        for (int i = 0; i < 400; ++i) {
            // Spreads the directions evenly over a sphere: equal steps from pole to pole, each
            // turned by the golden angle, about 2.4 radians. The half step keeps the points off
            // the poles, and z, the height here, goes into the vector's y.
            float z = 1 - 2 * (i + 0.5f) / 400;
            float r = std::sqrt(1 - z * z);
            float a = static_cast<float>(i) * 2.39996323f;
            V3 dir{r * std::cos(a), z, r * std::sin(a)};
            // March from a sphere that encloses the part towards its centre to find its surface.
            V3 start = pl.part->pos + Rotate(pl.rotation, dir) * (Length(pl.part->scale) + 0.1f);
            // Marching at the centre finds the outer side of a solid part. On a Torus the centre
            // is a hole: rays near the ring's plane hit its outside, while steeper ones pass
            // through, never reach a surface and are dropped.
            V3 towards = Normalize(pl.part->pos - start);
            float t = 0;
            bool reached = false;
            for (int s = 0; s < 200 && !reached; ++s) {
                float d = PartDistance(pl, start + towards * t);
                reached = d < 0.001f;
                t += std::max(d, 0.0005f);
            }
            if (reached) surface.push_back(start + towards * t);
        }
    }
    std::vector<V3> corners;
    constexpr int kDirections = 32;
    for (int i = 0; i < kDirections; ++i) {
        float z = 1 - 2 * (i + 0.5f) / kDirections;
        float r = std::sqrt(1 - z * z);
        float a = static_cast<float>(i) * 2.39996323f;
        V3 dir{r * std::cos(a), z, r * std::sin(a)};
        // At least one ray must have found a surface, since front() on an empty list is undefined.
        // A part with a solid centre provides that.
        V3 best = surface.front();
        for (V3 p : surface)
            if (Dot(p, dir) > Dot(best, dir)) best = p;
        bool seen = false;
        // Neighbouring directions often pick the same corner. Points closer than 0.02 to one
        // already kept are left out, so a pointed shape ends up with fewer than 32.
        for (V3 c : corners)
            seen = seen || Length(c - best) < 0.02f;
        if (!seen) corners.push_back(best);
    }
    return corners;
}

std::string Num(float v) {
    // Anything that would round to zero is made plain zero first. Otherwise -0.00003 would be
    // written as "-0".
    if (std::fabs(v) < 5e-5f) v = 0;
    std::ostringstream s;
    // Four decimals are enough for these sizes and keep the files short: 0.123456 is written as
    // 0.1235.
    s << std::round(v * 10000) / 10000;
    return s.str();
}
std::string Vec(V3 v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

std::string ColliderJson(const Model& m) {
    // Builds the one component that differs between kinds, as text to be set into the list in
    // TemplateJson. The fields written must suit the type named beside them.
    const Collider& c = m.collider;
    switch (c.shape) {
    case Shape::Box:
        return R"({"type": "BoxCollider", "fields": {"center": )" + Vec(c.center) + R"(, "size": )" +
               Vec(c.size) + "}}";
    case Shape::Sphere:
        return R"({"type": "SphereCollider", "fields": {"center": )" + Vec(c.center) + R"(, "radius": )" +
               Num(c.radius) + "}}";
    case Shape::Capsule:
        return R"({"type": "CapsuleCollider", "fields": {"center": )" + Vec(c.center) + R"(, "radius": )" +
               Num(c.radius) + R"(, "height": )" + Num(c.height) + R"(, "direction": )" +
               std::to_string(c.direction) + "}}";
    case Shape::Mesh: {
        std::string points;
        // HullPoints runs here, once per template. The comma goes before each point but the first,
        // because JSON allows none after the last.
        for (V3 p : HullPoints(m))
            points += (points.empty() ? "" : ", ") + Vec(p);
        return R"({"type": "MeshCollider", "fields": {"points": [)" + points + "]}}";
    }
    }
    return {};
}

// Triangles of the meshes each kind ships with, finest first: seen large, seen small, and drawn
// into the shadow map (or a few pixels wide). About what its primitives cost before, so a
// heap's frame costs the same.
constexpr std::array<int, 3> kDetailTriangles{1000, 360, 120};

V3 ToV3(surface::P3 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// Writes the value just as it lies in memory, so the file is little-endian only if the tool runs
// on a little-endian machine. The number of bytes follows from T, which is why callers cast to
// uint32_t first.
template <class T> void Put(std::ofstream& out, T v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}

// One detail level: each vertex where colours meet is split, one copy a colour, so colours meet
// at a crisp line; normals are the shape's own, so no facet shows.
void WriteDetail(std::ofstream& out, const surface::Mesh& mesh, const std::vector<Placed>& parts) {
    // Maps a pair of mesh point and material to the vertex written for it. Faces of one colour
    // share vertices, while a point between two colours gets one for each.
    std::unordered_map<long long, uint16_t> index;
    std::vector<float> vertices;
    std::vector<unsigned char> colours;
    std::vector<uint16_t> indices;
    for (size_t f = 0; f < mesh.faces.size(); ++f) {
        int material = mesh.materials[f];
        for (int v : mesh.faces[f]) {
            // Packs the pair into one number: point 10 with material 3 gives 2563. Pairs stay
            // distinct only while a model has at most 256 parts.
            long long key = static_cast<long long>(v) * 256 + material;
            // Six floats make a vertex, so size / 6 is the number the next one will get; it is
            // stored only if the key is new. Indices have 16 bits and can tell 65536 vertices
            // apart, while a level of 1000 triangles has at most 3000 corners.
            auto [it, fresh] = index.try_emplace(key, static_cast<uint16_t>(vertices.size() / 6));
            if (fresh) {
                V3 p = ToV3(mesh.points[static_cast<size_t>(v)]);
                V3 n = Normal(parts, p);
                V3 c = parts[static_cast<size_t>(material)].rgb;
                vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
                // All four values lie between 0 and 1, so they fit a byte after scaling to 255.
                // Occlusion goes fourth, in the place where alpha would be.
                for (float channel : {c.x, c.y, c.z, AmbientOcclusion(parts, p, n)})
                    colours.push_back(static_cast<unsigned char>(std::lround(channel * 255)));
            }
            indices.push_back(it->second);
        }
    }
    // Both counts come before the data, so a reader knows how much follows and where the next
    // level starts.
    Put(out, static_cast<uint32_t>(vertices.size() / 6));
    Put(out, static_cast<uint32_t>(indices.size()));
    for (size_t v = 0; v < vertices.size() / 6; ++v) {
        // Position and normal are followed at once by the four colour bytes, 28 bytes a vertex.
        // The two arrays must therefore stay in step, with one entry in each for every new key.
        out.write(reinterpret_cast<const char*>(&vertices[v * 6]), 6 * sizeof(float));
        out.write(reinterpret_cast<const char*>(&colours[v * 4]), 4);
    }
    out.write(reinterpret_cast<const char*>(indices.data()),
              static_cast<std::streamsize>(indices.size() * sizeof(uint16_t)));
}

// The enclosed volume, positive when the faces turn outwards.
double SignedVolume(const surface::Mesh& m) {
    // Each face and the origin span a tetrahedron whose signed volume is a sixth of the triple
    // product. On a closed mesh the parts outside the body cancel, so the origin need not lie
    // inside it. Reversing the faces flips the sign.
    double v = 0;
    for (const auto& t : m.faces)
        v += surface::Dot(
            m.points[static_cast<size_t>(t[0])],
            surface::Cross(m.points[static_cast<size_t>(t[1])], m.points[static_cast<size_t>(t[2])]));
    return v / 6;
}

// The kind's mesh file (Meshes/<Name>.mesh): "HHM1", the number of detail levels, then for each
// its vertex and index counts, the vertices (position, normal: 6 floats; colour and ambient
// occlusion: 4 bytes) and the 16-bit indices of its triangles, little-endian.
bool WriteMesh(const Model& m, const std::string& file) {
    auto parts = Place(m);
    // The mesher asks for distances and for a material at given points. The materials it stores
    // are indices into parts, and WriteDetail looks colours up by them, so both must use the same
    // list.
    surface::Mesh fine = surface::Nets([&](surface::P3 p) { return double{ToyDistance(parts, ToV3(p))}; },
                                       [&](surface::P3 p) { return ToyMaterial(parts, ToV3(p)); }, 0.8, 80);
    // Checked before the file is opened, so a bad surface does not overwrite a mesh written
    // earlier.
    if (fine.faces.empty() || SignedVolume(fine) <= 0) {
        std::cerr << m.name << ": the surface came out empty or inside out\n";
        return false;
    }
    // Takes over the fine mesh, which must not be used after this. One simplifier serves all
    // levels and each Reduce goes on from the last result, so kDetailTriangles has to run from the
    // largest count to the smallest.
    surface::Simplifier simplifier(std::move(fine));
    std::ofstream out(file, std::ios::binary);
    out.write("HHM1", 4);
    Put(out, static_cast<uint32_t>(kDetailTriangles.size()));
    for (size_t d = 0; d < kDetailTriangles.size(); ++d) {
        // Called before the last level only. The finer levels are already written by then, so it
        // does not affect them.
        if (d + 1 == kDetailTriangles.size()) simplifier.LetColoursBlur();
        simplifier.Reduce(kDetailTriangles[d]);
        WriteDetail(out, simplifier.Result(), parts);
    }
    // A stream that failed to open, or failed in a write, stays failed, so one test here stands
    // for every write above.
    return static_cast<bool>(out);
}

// The text is put together by hand and nothing is escaped, so a kind's name must not contain
// quotes or backslashes.
std::string TemplateJson(const Model& m) {
    std::ostringstream j;
    j << "{\n  \"name\": \"" << m.name << "\",\n  \"layer\": \"Model\",\n  \"components\": [\n";
    j << "    {\"type\": \"Qel_Model\", \"fields\": {\"colliderType\": \""
      << kShapeNames[static_cast<int>(m.collider.shape)] << "\"}},\n";
    j << "    {\"type\": \"Rigidbody\", \"fields\": {\"mass\": 1, \"drag\": 0.1, \"angularDrag\": 0.5}},\n";
    // The collider sits on the root next to the Rigidbody, while the mesh goes on a child named
    // Body.
    j << "    " << ColliderJson(m) << "\n  ],\n  \"children\": [\n";
    // The mesh is named without its extension; main writes the matching file as
    // Meshes/<Name>.mesh, so the two paths must change together.
    j << "    {\"name\": \"Body\", \"layer\": \"Model\",\n"
      << "     \"components\": [{\"type\": \"MeshRenderer\", \"fields\": {\"mesh\": \"Meshes/" << m.name
      << "\"}}]}\n";
    j << "  ]\n}\n";
    return j.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ModelArt <resources folder>\n";
        return 2;
    }
    std::string root = argv[1];
    int failures = 0;
    // The list returned by Models lives until the loop ends, so the part pointers made by Place
    // stay valid for each kind.
    for (const Model& m : Models()) {
        // The three output folders must already exist, as opening a stream does not create them.
        std::ofstream t(root + "/Prefabs/Models/" + m.name + ".json");
        t << TemplateJson(m);
        // The checks stop at the first failure, so a kind whose template cannot be written gets no
        // picture or mesh either. It counts once and the loop goes on to the next kind.
        if (!t || !RenderPicture(m, root + "/Sprites/Models/" + m.name + ".png") ||
            !WriteMesh(m, root + "/Meshes/" + m.name + ".mesh")) {
            std::cerr << "could not write " << m.name << "\n";
            ++failures;
        }
    }
    // A failure in any kind makes the exit code 1, so a build step can tell it from wrong usage,
    // which gives 2.
    return failures ? 1 : 0;
}
