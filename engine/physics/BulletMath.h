/*
 * Copies vectors and quaternions between the engine's types and Bullet's, component by component;
 * both sides order a quaternion x, y, z, w.
 */
#pragma once

#include "engine/math/Math.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace engine
