/*
 * Implements the rotation and matrix arithmetic behind the math types. Angles come in as degrees,
 * become unit quaternions, and TRS turns such a quaternion into a matrix together with a position
 * and a scale. Vectors are columns, so in a product the right-hand factor acts first; Euler,
 * EulerAngles and TRS depend on that order. Degenerate input such as a zero quaternion or a
 * singular matrix mostly falls back to the identity.
 */
#include "engine/math/Math.h"

namespace engine {

float Repeat360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float; this brings it back
    // to 0, so the result stays below 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    Quat qx = AngleAxis(d.x, {1, 0, 0});
    Quat qy = AngleAxis(d.y, {0, 1, 0});
    Quat qz = AngleAxis(d.z, {0, 0, 1});
    // The rightmost factor turns a vector first. EulerAngles undoes exactly this order, so the two
    // must change together.
    return (qy * qx * qz).Normalized();
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction; the identity avoids dividing by zero.
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z composition.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // With X near +90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart. Z
    // is set to 0 and Y takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
    // The limit starts about a quarter of a degree from the pole, and also keeps a sine rounded
    // past 1 away from asin, which would return NaN.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Repeat360(ex * kRad2Deg), Repeat360(ey * kRad2Deg), Repeat360(ez * kRad2Deg)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the division below loses its
    // precision, so blend linearly and restore unit length.
    if (dot > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Builds the rotation that carries +Z onto forward and keeps +Y as near to up as it can. A zero
// forward ends as the identity.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // Looking straight along a vertical up leaves the cross product empty; X is then a valid side
    // direction.
    if (r.Length() < 1e-6f) r = {1, 0, 0};
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch derives one component from the diagonal and divides by s, four times that
    // component, so the branches pick one well away from 0. The identity has trace 3, giving s = 4
    // and w = 1; a half turn about Y has trace -1 and takes the m11 branch, with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Results go to a separate matrix, so an operand may also be the target of the assignment.
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Affine matrices give w = 1 and skip the divide; a perspective matrix gives w = -z, so a
    // point at z = -5 is divided by 5. With w near 0 the point is returned undivided.
    if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

// For directions: translation and the perspective divide are left out, but scale still applies, so
// the result may not be unit length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Scales first, then rotates, then translates: each rotation column is multiplied by one scale
// factor. The rotation formula needs a unit quaternion. The bottom row stays as the identity left
// it.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// OpenGL-style projection for a camera looking down -Z: z = -n lands on depth -1 and z = -f on +1.
// The planes must differ, and n must not be 0.
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 r;
    float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = -(f + n) / (f - n);
    r.m[11] = -1;
    r.m[14] = -2 * f * n / (f - n);
    // Clears the identity's 1, so that w is -z alone.
    r.m[15] = 0;
    return r;
}

// Maps the box onto -1..1 on each axis, with w left at 1. With l = 0 and r = 1080, x = 540 lands
// on 0. Opposite sides must differ.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 m;
    m.m[0] = 2 / (r - l);
    m.m[5] = 2 / (t - b);
    m.m[10] = -2 / (f - n);
    m.m[12] = -(r + l) / (r - l);
    m.m[13] = -(t + b) / (t - b);
    m.m[14] = -(f + n) / (f - n);
    return m;
}

// Builds the transposed cofactors, then divides them by the determinant. It works for projections
// as well as for TRS matrices.
Mat4 Mat4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first stored column, reusing four cofactors computed above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as one with a zero scale, yields the identity. The limit is
    // absolute: a uniform scale of 1e-6 has determinant 1e-18 and is inverted, while 1e-7 gives
    // 1e-21 and is not.
    if (std::fabs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

} // namespace engine
