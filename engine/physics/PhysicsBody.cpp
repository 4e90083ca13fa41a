/*
 * Builds and maintains one Bullet rigid body from an owner object's colliders. Measure reads each
 * collider's shape, scale and pose relative to the owner into parts_, BuildShape turns those parts
 * into a single shape or a compound, and RebuildShape swaps the result into the live body. Poses
 * cross between scene and Bullet through offset_, and the recorded transform versions tell later
 * checks whether something moved. A dynamic body can be frozen, which takes its mass away until it
 * is thawed or reconfigured.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kMinExtent = 1e-3f;
// Bullet takes zero mass to mean static, so a dynamic body with a mass of 0 or less gets this
// instead.
constexpr float kMinMass = 1e-4f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The tolerance grows with the length of a: about 0.00001 near the origin, 0.001 at length 99.
bool Near(Vec3 a, Vec3 b) {
    return Vec3::Distance(a, b) <= 1e-5f * (1 + a.Length());
}

// q and -q are the same rotation, so the absolute dot product decides. Both must be of unit
// length.
bool Near(Quat a, Quat b) {
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) >= 1 - 1e-6f;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s, Vec3 scale) {
    int axis = std::clamp(s.direction, 0, 2);
    // The radius follows the larger scale across the axis: for direction 1 these are (1+1)%3 = 2
    // and (1+2)%3 = 0, so z and x.
    float across = std::max(Axis(scale, (axis + 1) % 3), Axis(scale, (axis + 2) % 3));
    float r = std::max(s.radius * across, kMinExtent);
    // Bullet wants the distance between the cap centres, not the full height. Radius 0.5 and
    // height 2 pass on 1; a height below 2r is raised to 2r and passes on 0, a sphere.
    float h = std::max(s.height * Axis(scale, axis), 2 * r);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, h - 2 * r);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, h - 2 * r);
    default:
        return std::make_unique<btCapsuleShape>(r, h - 2 * r);
    }
}

std::unique_ptr<btCollisionShape> MakeHull(const ColliderShape& s, Vec3 scale) {
    if (!s.points || s.points->empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    hull->setMargin(bullet_tuning::kHullMargin);
    for (Vec3 p : *s.points)
        hull->addPoint(ToBullet(Vec3::Scale(p, scale)), false);
    // addPoint was told not to update the bounds, so they are computed once here, after the margin
    // and all points are in.
    hull->recalcLocalAabb();
    return hull;
}

// The shape at the collider object's world scale; none for a hull without points.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
    scale = Abs(scale);
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 half = Abs(Vec3::Scale(s.size, scale)) * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(
            std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)));
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(
            std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kMinExtent));
    case ColliderShape::Kind::Capsule:
        return MakeCapsule(s, scale);
    case ColliderShape::Kind::Hull:
        return MakeHull(s, scale);
    }
    return nullptr;
}

} // namespace

// The order must match the fields of BodySettings; two swapped floats would still compile.
BodySettings BodySettings::Of(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic};
}

// The order matters: BuildShape works from what Measure stored, and PoseFromOwner needs the
// offset_ that BuildShape sets.
PhysicsBody::PhysicsBody(GameObject& owner, Rigidbody* rigidbody, std::span<Collider* const> colliders,
                         Vec3 gravity)
    : owner_(&owner), rigidbody_(rigidbody), isRigid_(rigidbody != nullptr) {
    if (rigidbody) settings_ = BodySettings::Of(*rigidbody);
    SetColliders(colliders);
    Measure();
    BuildShape();
    // Zero mass makes the body static at first; for a rigid owner ConfigureMotion then sets mass
    // or the kinematic flag.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
    info.m_startWorldTransform = PoseFromOwner();
    bullet_tuning::TuneBody(info);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    if (isRigid_) ConfigureMotion(false, gravity);
    MarkSynced();
}

PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::SetColliders(std::span<Collider* const> colliders) {
    parts_.clear();
    for (Collider* c : colliders)
        parts_.push_back({.collider = c});
    shapeStale_ = true;
}

// shapeParts_ holds indexes into parts_, so the shape has to be rebuilt before ColliderOfChild is
// asked again.
void PhysicsBody::DropCollider(const Collider* c) {
    std::erase_if(parts_, [c](const ColliderPart& p) { return p.collider == c; });
    shapeStale_ = true;
}

bool PhysicsBody::SameColliders(std::span<Collider* const> colliders) const {
    if (colliders.size() != parts_.size()) return false;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].collider != colliders[i]) return false;
    return true;
}

// A single shape has no children, so its collider is returned for any index. In a compound, child
// k is part shapeParts_[k]: if the second of three parts is a hull without points, child 1 is part
// 2.
Collider* PhysicsBody::ColliderOfChild(int childIndex) const {
    if (shapeParts_.empty()) return nullptr;
    if (children_.empty()) return parts_[shapeParts_[0]].collider;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= shapeParts_.size()) return nullptr;
    return parts_[shapeParts_[static_cast<size_t>(childIndex)]].collider;
}

bool PhysicsBody::OwnerMoved() const {
    const GameObject* o = owner();
    return o && o->transformVersion() != syncedVersion_;
}

bool PhysicsBody::NeedsMeasure(bool fieldsWritten) const {
    if (shapeStale_ || OwnerMoved()) return true;
    for (const ColliderPart& p : parts_)
        if (p.collider->gameObject()->transformVersion() != p.seenVersion ||
            (fieldsWritten && !(p.collider->shape() == p.applied)))
            return true;
    return false;
}

// A rigid move of owner and children together changes versions but not relative poses, so it needs
// no rebuild. The stale mark is only read here; BuildShape clears it.
bool PhysicsBody::Measure() {
    const GameObject* o = owner();
    if (!o) return false;
    bool changed = shapeStale_;
    Quat toOwner = o->rotation().Inverse();
    Vec3 ownerPosition = o->position();
    for (ColliderPart& p : parts_) {
        const GameObject* g = p.collider->gameObject();
        ColliderShape s = p.collider->shape();
        Vec3 scale = g->lossyScale();
        Vec3 position;
        Quat rotation;
        if (g == o) {
            position = Vec3::Scale(s.center, scale);
        } else {
            // Only the owner's rotation and position are undone, not its scale, because offsets
            // are kept in world units.
            position = toOwner * (g->TransformPoint(s.center) - ownerPosition);
            rotation = toOwner * g->rotation();
        }
        if (!(s == p.applied) || !Near(scale, p.scale) || !Near(position, p.localPosition) ||
            !Near(rotation, p.localRotation))
            changed = true;
        p.applied = s;
        p.scale = scale;
        p.localPosition = position;
        p.localRotation = rotation;
        p.seenVersion = g->transformVersion();
    }
    return changed;
}

void PhysicsBody::BuildShape() {
    std::vector<std::unique_ptr<btCollisionShape>> made;
    shapeParts_.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (auto s = MakeShape(parts_[i].applied, parts_[i].scale)) {
            made.push_back(std::move(s));
            shapeParts_.push_back(i);
        }
    }
    auto localPose = [this](size_t k) {
        const ColliderPart& p = parts_[shapeParts_[k]];
        return btTransform(ToBullet(p.localRotation), ToBullet(p.localPosition));
    };
    // A lone shape is centred on the body, and offset_ carries its pose relative to the owner.
    // Otherwise the body sits at the owner's pose; with no usable part it gets an empty compound,
    // and hasShape() is false.
    if (made.size() == 1) {
        offset_ = localPose(0);
        shape_ = std::move(made[0]);
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(made.size()));
        // The compound only borrows its children; children_ keeps them alive.
        for (size_t k = 0; k < made.size(); ++k)
            compound->addChildShape(localPose(k), made[k].get());
        offset_.setIdentity();
        children_ = std::move(made);
        shape_ = std::move(compound);
    }
    minHalfExtent_ = 0;
    if (!shapeParts_.empty()) {
        btVector3 lo, hi;
        // Half the shortest side of the bounding box: a box of 1 by 2 by 4 gives 0.5. A body
        // without shapes keeps 0.
        shape_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        minHalfExtent_ = std::min({half.x(), half.y(), half.z()});
    }
    shapeStale_ = false;
}

void PhysicsBody::RebuildShape() {
    // The body keeps pointing at the old shapes until it has the new ones.
    auto oldShape = std::move(shape_);
    auto oldChildren = std::move(children_);
    // Must be empty here: BuildShape leaves it alone for a single shape, and ColliderOfChild reads
    // an empty list as that case.
    children_.clear();
    BuildShape();
    body_->setCollisionShape(shape_.get());
    if (dynamic()) {
        Unfreeze();
        SetOwnMass();
        bullet_tuning::TuneMotion(*body_, settings_.drag, settings_.angularDrag, minHalfExtent_);
        body_->activate(true);
    }
}

void PhysicsBody::ApplySettings(const BodySettings& s, Vec3 gravity) {
    bool wasKinematic = settings_.isKinematic;
    settings_ = s;
    ConfigureMotion(wasKinematic, gravity);
}

void PhysicsBody::ConfigureMotion(bool wasKinematic, Vec3 gravity) {
    btRigidBody& b = *body_;
    const btVector3 zero(0, 0, 0);
    Unfreeze();
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (settings_.isKinematic) {
        // Zero mass marks a body static; clearing that keeps it on the world's list of moving
        // bodies, so it can turn dynamic again in place.
        b.setMassProps(0, zero);
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(zero);
        b.setAngularVelocity(zero);
        b.setCcdMotionThreshold(0);
        b.forceActivationState(DISABLE_DEACTIVATION);
        // Bullet derives a kinematic body's velocity from the change since its interpolation pose,
        // so an old pose here would count as a sudden move.
        if (!wasKinematic) b.setInterpolationWorldTransform(b.getWorldTransform());
        return;
    }
    b.setCollisionFlags(flags);
    // Mass comes before gravity, since setGravity turns the acceleration into a force using the
    // current mass.
    SetOwnMass();
    bullet_tuning::TuneMotion(b, settings_.drag, settings_.angularDrag, minHalfExtent_);
    if (settings_.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBullet(gravity));
    } else {
        // Without this flag Bullet would put the world's gravity back when the body is added to
        // the world.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(zero);
    }
    if (wasKinematic) {
        b.setLinearVelocity(zero);
        b.setAngularVelocity(zero);
        // Forced, because a plain state change cannot leave DISABLE_DEACTIVATION.
        b.forceActivationState(ACTIVE_TAG);
    }
    b.activate(true);
}

// Without a shape the inertia stays zero, which Bullet treats as unable to turn.
void PhysicsBody::SetOwnMass() {
    btScalar mass = std::max(settings_.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (hasShape()) shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    body_->updateInertiaTensor();
}

void PhysicsBody::Freeze() {
    if (frozen_ || !dynamic()) return;
    frozen_ = true;
    // Zero mass makes Bullet treat the body as fixed scenery: it joins no island and gives way
    // to nothing.
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->updateInertiaTensor();
    body_->setLinearVelocity({0, 0, 0});
    body_->setAngularVelocity({0, 0, 0});
    // TouchWakeWorld recognises a frozen body that was activated from outside by its state no
    // longer being this one.
    body_->setActivationState(ISLAND_SLEEPING);
}

// Only drops the mark, unlike Thaw; the caller must set the mass afterwards.
void PhysicsBody::Unfreeze() {
    // A new shape or new settings: its rest is measured afresh.
    if (frozen_) restFrom = -1;
    frozen_ = false;
}

void PhysicsBody::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    // Tells the next island pass to wake what lies on this body as well.
    thawed = true;
    restBroken = true;
    SetOwnMass();
    body_->activate(true);
}

// Activation alone would leave a frozen body without its mass.
void PhysicsBody::Wake() {
    if (frozen_)
        Thaw();
    else
        body_->activate();
}

// With one collider centred at (0, 1, 0) and an unrotated, unscaled owner at (5, 0, 0), the body
// goes to (5, 1, 0); WriteOwner applies the inverse. If the owner is gone, the body stays where it
// is.
btTransform PhysicsBody::PoseFromOwner() const {
    const GameObject* o = owner();
    if (!o) return body_->getWorldTransform();
    return btTransform(ToBullet(o->rotation()), ToBullet(o->position())) * offset_;
}

void PhysicsBody::WriteOwner() {
    GameObject* o = owner();
    if (!o) return;
    btTransform t = body_->getWorldTransform() * offset_.inverse();
    o->SetRotation(FromBullet(t.getRotation()));
    o->SetPosition(FromBullet(t.getOrigin()));
    // Records the versions after our own write, so that OwnerMoved does not take it for a move
    // made by the game.
    MarkSynced();
}

void PhysicsBody::MarkSynced() {
    if (const GameObject* o = owner()) syncedVersion_ = o->transformVersion();
    for (ColliderPart& p : parts_)
        p.seenVersion = p.collider->gameObject()->transformVersion();
}

} // namespace engine
