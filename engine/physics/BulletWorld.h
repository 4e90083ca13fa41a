#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// Fixed scenery never needs contacts with fixed scenery; everything else follows the layer
// filters both ways.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The Bullet side of a PhysicsWorld: the registered components, the bodies made from them, and
// the simulation they live in. One thread only.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& rigidbodies() const { return rigidbodies_; }

    void SetGravity(Vec3 g);
    // For the next `seconds` of steps, or until nothing moves, each step simulates up to `speed`
    // steps' worth, as many as the work of the last one allows; the first `coarseSeconds` of
    // physics in steps twice as long.
    void FastForward(float seconds, int speed, float coarseSeconds);

    void Step(float dt);
    double simulatedSeconds() const { return simulated_; }
    long long simulatedSteps() const { return steps_; }
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask);
    // Advances whenever what a query meets may have changed: a body came, went, moved or changed
    // its shape or layer.
    unsigned long long Revision();
    // Clears `hits` and fills it.
    void SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, unsigned layerMask,
                       std::vector<RaycastHit>& hits);

private:
    struct Owner {
        GameObject* object;
        Rigidbody* rigidbody;
    };
    // An owner of colliders as a membership rebuild finds it: its body, and its colliders as a
    // run of wantColliders_.
    struct Want {
        Owner owner;
        PhysicsBody* body = nullptr;
        size_t first = 0, count = 0;
    };
    struct Change {
        PhysicsBody* body;
        bool reshape = false, settings = false, moved = false;
    };
    struct Sweep {
        btRigidBody* body;
        btTransform from, to;
    };

    // Brings the bodies up to date with the scene: membership, fields, filters and poses.
    void Sync();
    // Nothing the bodies mirror changed since the last sync: no watched transform or layer, no
    // membership, no matrix, no write to a component's body field.
    bool UpToDate() const;
    void MarkUpToDate();
    Owner OwnerOf(const Collider& c) const;
    bool OwnershipChanged() const;
    void RebuildMembership();
    void Destroy(PhysicsBody* body);
    // The want of `owner`'s object, made when it has none yet.
    Want& WantOf(const Owner& owner);
    Want* FindWant(const GameObject* object);
    void Create(const Owner& owner, std::span<Collider* const> colliders);
    std::pair<int, int> FilterFor(const PhysicsBody& body) const;
    void Refilter(PhysicsBody& body);
    void Place(PhysicsBody& body);
    void WakeContactsOf(const std::vector<const btCollisionObject*>& objects);
    static void Wake(const btCollisionObject* o);
    bool AnythingMoves();
    // What the last step cost, as awake bodies and contact points.
    long long Work() const;
    void SubSteps(float dt);
    bool PathCrossesPushable(const btRigidBody& body, const btTransform& from, const btTransform& to);
    void WriteBack();
    void SleepRestingBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter pairFilter_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::unordered_map<const GameObject*, Rigidbody*> rigidbodyOf_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    // Reused by every sync and step, so a steady frame allocates nothing.
    std::vector<Change> changes_;
    std::vector<const btCollisionObject*> disturbed_;
    std::vector<PhysicsBody*> refilter_;
    std::vector<Sweep> sweeps_;
    // Reused by every membership rebuild: a pick switches a model's collider off and on, and the
    // rebuild must not allocate for every body of a large heap.
    std::vector<Want> wants_;
    std::vector<std::pair<const GameObject*, size_t>> wantSlots_; // open addressing: object → want
    std::vector<size_t> colliderWant_;
    std::vector<Collider*> wantColliders_;
    std::vector<PhysicsBody*> doomed_;
    std::vector<const btCollisionObject*> leaving_;
    unsigned long long wakeMark_ = 0;
    float clock_ = 0;      // simulated seconds
    double simulated_ = 0; // the same, kept exact over long runs
    long long steps_ = 0;
    unsigned castCount_ = 0; // sphere casts made; names each one's hits
    float fastLeft_ = 0;
    float coarseLeft_ = 0; // simulated seconds still to play in long steps
    int fastSpeed_ = 1;
    long long lastWork_ = 0;
    bool quiet_ = false; // no dynamic body was awake at the last write-back
    bool membershipDirty_ = false;
    unsigned long long seenClock_ = 0, seenMatrix_ = 0, seenFields_ = 0;
    unsigned long long revision_ = 0;
    Vec3 gravity_{0, -9.81f, 0};
};

} // namespace engine
