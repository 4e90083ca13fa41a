#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BulletWorld;
class Collider;
class FrameLoop;
class Rigidbody;
class Scene;

// The simulation of one scene, stepped in the loop's fixed step. Colliders and rigid bodies of
// the scene join it when they are enabled and leave it when disabled, deactivated or destroyed.
// Before each step and each query the world takes in what the scene changed (teleports,
// kinematic moves, field edits); after a step dynamic bodies move their objects.
class PhysicsWorld {
public:
    explicit PhysicsWorld(FrameLoop& loop);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Of(const Scene* scene);

    void SetGravity(Vec3 g);
    // For the next `seconds` of fixed steps, or until nothing moves, each step simulates up to
    // `speed` steps' worth, fewer when the last one was heavy: a heap just dropped plays its fall
    // quickly and is at rest sooner, and no frame takes on more than a bounded amount of work.
    // Its first `coarseSeconds` of physics play in steps twice as long: a pile laid out in columns
    // jostles and slumps into a heap.
    void FastForward(float seconds, int speed, float coarseSeconds = 0);

    void Step(float dt);
    // Physics simulated so far, skipped steps of a world at rest included: the seconds and the
    // number of Bullet steps they took.
    double simulatedSeconds() const;
    long long simulatedSteps() const;

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask);
    // Advances whenever what a query meets may have changed (a body came, went, moved or changed
    // its shape or layer): while it stands, every query gives the same answer again.
    unsigned long long Revision();
    // Clears `hits` and fills it.
    void SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, unsigned layerMask,
                       std::vector<RaycastHit>& hits);

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

    Scene& scene_;
    // Shared with the loop's step hook, which must go quiet once the world is gone.
    std::shared_ptr<BulletWorld> impl_;
};

} // namespace engine
