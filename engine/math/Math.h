/*
 * Small value types for vectors, colours, rotations and 4x4 matrices, with the simple arithmetic
 * inline and the longer routines defined in Math.cpp. Defaults are neutral: zero vectors, opaque
 * white, the identity rotation and the identity matrix. Public angles are in degrees and are
 * converted with the constants below just before trigonometry. The blends do not clamp t, so
 * callers who need to stay between the ends clamp it first.
 */
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison, with no tolerance: values that differ by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector too short to have a direction becomes zero instead of NaN; Quat::LookRotation tests
    // for that zero.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: X cross Y is +Z, and swapping the arguments flips the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Transparent black, unlike a default Color, which is opaque white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Unit quaternion; Euler angles are in degrees, applied Z, then X, then Y (the usual
// game-engine convention), and read back in [0, 360).
struct Quat {
    // The w of 1 makes a default Quat the identity, which Normalized returns for a quaternion of
    // almost no length.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    Vec3 EulerAngles() const;
    // The conjugate, which equals the inverse just for unit length; normalise first if products
    // have let the length drift.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    // a * b turns a vector by b first and then by a, so a parent's rotation goes on the left.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix, and needs a unit quaternion. For 90 degrees about Y and v
    // = (0, 0, 1): t is (1.414, 0, 0), t * w adds (1, 0, 0), and the last cross product adds (0,
    // 0, -1), giving (1, 0, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
};

// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
    // Starts as the identity; TRS, Perspective and Ortho write just the elements that differ from
    // it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Columns lie one after another, so the translation, at(0, 3) to at(2, 3), is m[12] to m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    Mat4 Inverse() const;
};

// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Expects lo <= hi; the lower bound is tested first.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// t = 0 gives a, and t outside 0..1 extrapolates: Lerp(0, 10, 1.5) is 15.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Wraps an angle into [0, 360).
float Repeat360(float degrees);

} // namespace engine
