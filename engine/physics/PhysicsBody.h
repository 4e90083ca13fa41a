#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Rigidbody;

// The motion fields of a Rigidbody as last applied to its body.
struct BodySettings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    bool operator==(const BodySettings&) const = default;
    static BodySettings Of(const Rigidbody& rb);
};

// One collider's share of a body, as last measured.
struct ColliderPart {
    Collider* collider = nullptr;
    ColliderShape applied;
    Vec3 scale;
    Vec3 localPosition; // the collider's centre relative to the owner, in world units
    Quat localRotation;
    unsigned long long seenVersion = 0;
};

// The Bullet body of one owner object: the object with a Rigidbody and every enabled collider on
// it and its children, or an object with static colliders. A single collider is the body's
// shape itself; several make a compound.
class PhysicsBody {
public:
    PhysicsBody(GameObject& owner, Rigidbody* rigidbody, std::span<Collider* const> colliders, Vec3 gravity);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    GameObject* owner() const { return owner_.Get(); }
    Rigidbody* rigidbody() const { return rigidbody_; }
    bool isRigid() const { return isRigid_; }
    bool dynamic() const { return isRigid_ && !settings_.isKinematic; }
    bool kinematic() const { return isRigid_ && settings_.isKinematic; }
    btRigidBody& body() { return *body_; }
    const BodySettings& settings() const { return settings_; }
    const std::vector<ColliderPart>& parts() const { return parts_; }
    bool hasShape() const { return !shapeParts_.empty(); }
    float minHalfExtent() const { return minHalfExtent_; }

    // The owner lost its Rigidbody; the body waits to be replaced.
    void DetachRigidbody() { rigidbody_ = nullptr; }
    void DropCollider(const Collider* c);
    bool SameColliders(std::span<Collider* const> colliders) const;
    void SetColliders(std::span<Collider* const> colliders);
    Collider* ColliderOfChild(int childIndex) const;

    // True when an object's transform changed since the last measure, or a collider's fields
    // (looked at only when some body field was written since).
    bool NeedsMeasure(bool fieldsWritten) const;
    // Re-reads the colliders' fields, poses and scales; true when the shape must be rebuilt.
    bool Measure();
    void RebuildShape();
    void ApplySettings(const BodySettings& s, Vec3 gravity);

    // A sleeping dynamic body is frozen: Bullet holds it as fixed scenery, so it joins no island
    // and a moving neighbour wakes only what it touches (see TouchWakeWorld), not the whole heap.
    bool frozen() const { return frozen_; }
    // Puts the body to sleep, frozen where it lies.
    void Freeze();
    // Gives a frozen body its mass back and wakes it.
    void Thaw();
    // Wakes a sleeping body, frozen or not.
    void Wake();
    // Thawed since the world last looked: what rests on it wakes too.
    bool thawed = false;

    // The body pose the owner's transform asks for.
    btTransform PoseFromOwner() const;
    void WriteOwner();
    bool OwnerMoved() const;
    void MarkSynced();

    int group = 0, mask = 0;
    bool inWorld = false;
    // The world's mark of the bodies whose contacts it is waking.
    unsigned long long wakeMark = 0;
    bool wasAwake = true;
    // Where the body's hit of a running sphere cast sits in its results, and how far along.
    struct SweepHit {
        unsigned sweep = 0;
        size_t index = 0;
        btScalar fraction = 0;
    };
    SweepHit sweepHit;
    // The pose the body has stayed near since restFrom (world seconds; -1: not measured). A
    // freeze keeps them, so a sleeper brushed awake that stays put soon sleeps again.
    btTransform restPose;
    float restFrom = -1;
    // Thawed since the world last measured its rest.
    bool restBroken = false;

private:
    void BuildShape();
    void Unfreeze();
    void ConfigureMotion(bool wasKinematic, Vec3 gravity);
    void SetOwnMass();

    Handle<GameObject> owner_;
    Rigidbody* rigidbody_;
    bool isRigid_;
    BodySettings settings_;
    std::vector<ColliderPart> parts_;
    bool shapeStale_ = false;
    bool frozen_ = false;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<std::unique_ptr<btCollisionShape>> children_;
    std::vector<size_t> shapeParts_; // the part behind the single shape or each compound child
    btTransform offset_;             // body pose relative to the owner's pose
    float minHalfExtent_ = 0;
    unsigned long long syncedVersion_ = 0;
};

} // namespace engine
