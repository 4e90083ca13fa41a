/*
 * Ties a scene to its Bullet simulation: stepping and queries are passed straight to a
 * BulletWorld, while this layer looks after membership. A shared list pairs scenes with worlds,
 * and Of searches it. Colliders and rigid bodies carry a back pointer to their world, set when
 * they are added and cleared when they are removed or the world is destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
    return worlds;
}

} // namespace

PhysicsWorld::PhysicsWorld(FrameLoop& loop) : scene_(loop.scene()), impl_(std::make_shared<BulletWorld>()) {
    std::weak_ptr<BulletWorld> weak = impl_;
    // A strong reference here would keep the simulation stepping for as long as the loop holds the
    // hook.
    loop.AddFixedStepHook([weak](float dt) {
        if (auto w = weak.lock()) w->Step(dt);
    });
    // A second world for the same scene is neither listed nor given components, so Of keeps
    // returning the first.
    if (Of(&scene_)) {
        Log::Error("physics: the scene already has a world; this one stays empty");
        return;
    }
    Worlds().emplace_back(&scene_, this);
    // Components that went live before the world existed join now.
    for (Rigidbody* rb : scene_.root()->GetComponentsInChildren<Rigidbody>())
        if (rb->isActiveAndEnabled()) Add(*rb);
    for (Collider* c : scene_.root()->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
    // Matched by world rather than scene, so destroying a refused second world leaves the first
    // one's entry in place.
    std::erase_if(Worlds(), [this](const auto& w) { return w.second == this; });
    // Components may outlive the world and must not keep a pointer to it.
    for (Collider* c : impl_->colliders())
        c->world_ = nullptr;
    for (Rigidbody* rb : impl_->rigidbodies())
        rb->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Scene* scene) {
    for (auto& [s, w] : Worlds())
        if (s == scene) return w;
    return nullptr;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->SetGravity(g);
}

void PhysicsWorld::FastForward(float seconds, int speed, float coarseSeconds) {
    impl_->FastForward(seconds, speed, coarseSeconds);
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

double PhysicsWorld::simulatedSeconds() const {
    return impl_->simulatedSeconds();
}

long long PhysicsWorld::simulatedSteps() const {
    return impl_->simulatedSteps();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                unsigned layerMask) {
    return impl_->Raycast(origin, direction, maxDistance, layerMask);
}

unsigned long long PhysicsWorld::Revision() {
    return impl_->Revision();
}

void PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                 unsigned layerMask, std::vector<RaycastHit>& hits) {
    impl_->SphereCastAll(origin, radius, direction, maxDistance, layerMask, hits);
}

void PhysicsWorld::Add(Collider& c) {
    // Makes a repeated Add harmless: a collider that already has a world stays in it.
    if (c.world_) return;
    c.world_ = this;
    impl_->Add(c);
}

void PhysicsWorld::Remove(Collider& c) {
    impl_->Remove(c);
    c.world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    impl_->Add(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    impl_->Remove(rb);
    rb.world_ = nullptr;
}

} // namespace engine
