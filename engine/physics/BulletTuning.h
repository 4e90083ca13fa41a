#pragma once

// How the game tunes Bullet: one place for the world's and the bodies' settings, so the
// benchmarks' bare worlds step exactly what the game steps.
#include <btBulletDynamicsCommon.h>

namespace engine::bullet_tuning {

constexpr float kFriction = 0.6f;
// Below these speeds (Bullet's own defaults) a body counts as resting. Rolling friction was
// tried for round models and left out: it slowed every awake step by a third and did not make
// a heap settle sooner.
constexpr float kLinearSleep = 0.8f;
constexpr float kAngularSleep = 1.0f;
// Seconds an island must stay slow before it sleeps (Bullet's default is 2).
constexpr float kSleepDelay = 0.5f;
// Round models (balls, fruit, pencils) roll on with nothing to stop them but drag, and a ball
// still rolling keeps waking the heap it bumps into; a soft play mat stops them within a second
// or so. Only round shapes get it: every contact with rolling friction costs solver rows.
constexpr float kRollingFriction = 0.1f;
// Hull margins sit outside the points; keep the gap too small to see.
constexpr float kHullMargin = 0.01f;

// The world: sleeping bodies keep their boxes (whoever moves one refreshes its box), and the
// sleep delay, which Bullet keeps in a global.
void TuneWorld(btDiscreteDynamicsWorld& world);
// A new body's friction and sleeping.
void TuneBody(btRigidBody::btRigidBodyConstructionInfo& info);
// A dynamic body's damping (drag as rates per second), its swept-sphere guard against
// tunnelling, sized by its thinnest half-extent, and the rolling friction of a round shape.
void TuneMotion(btRigidBody& body, float drag, float angularDrag, float minHalfExtent);

} // namespace engine::bullet_tuning
