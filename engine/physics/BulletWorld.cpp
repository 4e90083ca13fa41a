#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TouchWakeWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Stands in for an unlimited length: Bullet's float rays miss at astronomic lengths.
constexpr float kLongRay = 1e5f;
constexpr float kMinCastRadius = 1e-3f;
// A kinematic body whose path crosses a dynamic one moves at most its thinnest half-extent per
// sub-step, so a fast finger cannot jump over a model. Every sub-step steps the whole world, and
// an awake heap of 300 costs about 2.5 ms a step, hence the low cap.
constexpr float kSubStepTravel = 1.0f;
constexpr int kMaxSubSteps = 4;
// The most work a fast-forwarded fixed step takes on: awake bodies and contact points of the steps
// it runs (2-4 us each here: about 12 ms, leaving the frame room to draw). A falling heap has few contacts
// and plays at full speed; a large heap piling up has many and plays nearer its own pace, so a frame stays
// short however large the heap.
constexpr long long kFastStepWork = 4000;
// A body rests once it has stayed this near one pose (metres, radians) for this long (seconds).
constexpr float kRestReach = 0.05f;
constexpr float kRestTurn = 0.1f;
constexpr float kRestDelay = 0.3f;
// A sleeper woken again sleeps once it has stayed put this long since (seconds): a settling heap
// brushes its sleepers awake all the time, and most of them do not move.
constexpr float kRestAgainDelay = 0.15f;
// ...and is slow at that moment (metres and radians per second): a model starting to tip over
// stays near its pose for a while too, but gathers speed.
constexpr float kRestSpeed = 0.1f;
constexpr float kRestSpin = 0.5f;

const PhysicsBody& BodyOf(const btCollisionObject* o) {
    return *static_cast<const PhysicsBody*>(o->getUserPointer());
}

PhysicsBody& MutableBodyOf(const btCollisionObject* o) {
    return *static_cast<PhysicsBody*>(o->getUserPointer());
}

// Where an object's probe starts in a table of mask + 1 slots.
size_t SlotOf(const GameObject* object, size_t mask) {
    auto bits = reinterpret_cast<std::uintptr_t>(object);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

bool IsFrozenModel(const btCollisionObject* o) {
    const auto* body = static_cast<const PhysicsBody*>(o->getUserPointer());
    return body && body->frozen();
}

// A frozen model is asleep, not scenery: it keeps its pairs with the scenery it may fall on.
bool IsFixed(const btCollisionObject* o) {
    return o->isStaticObject() && !o->isKinematicObject() && !IsFrozenModel(o);
}

// Kinematic bodies and fixed scenery cannot move each other; a frozen model can be woken.
bool Immovable(const btCollisionObject* o) {
    return o->isStaticOrKinematicObject() && !IsFrozenModel(o);
}

// Two immovable bodies need no contact tests: the collected models stacked in a goal box would
// otherwise be tested against each other and the box in every step. Their pair stays listed, so
// a body that turns dynamic again has its contacts from its next step on.
void TestMovablePairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    if (Immovable(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) &&
        Immovable(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool InLayers(const btBroadphaseProxy* proxy, unsigned layers) {
    return (static_cast<unsigned>(proxy->m_collisionFilterGroup) & layers) != 0;
}

// Queries see what is on their layers, whatever the collision matrix says; a body without an
// enabled collider has no group and is never seen.
class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, unsigned layers)
        : ClosestRayResultCallback(from, to), layers_(layers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InLayers(proxy, layers_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int child = -1;

private:
    unsigned layers_;
};

RaycastHit MakeHit(const btCollisionObject* object, int child, const btVector3& point,
                   const btVector3& normal, float distance) {
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    RaycastHit hit;
    Collider* c = body->ColliderOfChild(child);
    hit.collider = c;
    hit.gameObject = c ? c->gameObject() : body->owner();
    hit.rigidbody = body->rigidbody();
    hit.point = FromBullet(point);
    hit.normal = FromBullet(normal).Normalized();
    hit.distance = distance;
    return hit;
}

// Every hit of a sweep, written straight into the caller's list: the closest fraction stays at
// 1 so Bullet keeps reporting, and a compound's children are folded into one hit per body (each
// body remembers where its hit of this sweep sits).
class AllSweepHits : public btCollisionWorld::ConvexResultCallback {
public:
    AllSweepHits(unsigned layers, unsigned sweep, float length, std::vector<RaycastHit>& hits)
        : layers_(layers), sweep_(sweep), length_(length), hits_(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return InLayers(proxy, layers_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        auto* body = static_cast<PhysicsBody*>(r.m_hitCollisionObject->getUserPointer());
        PhysicsBody::SweepHit& mark = body->sweepHit;
        bool first = mark.sweep != sweep_;
        if (first || r.m_hitFraction < mark.fraction) {
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        r.m_hitNormalLocal;
            RaycastHit hit =
                MakeHit(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                        r.m_hitPointLocal, normal, r.m_hitFraction * length_);
            if (first) {
                mark = {sweep_, hits_.size(), r.m_hitFraction};
                hits_.push_back(hit);
            } else {
                mark.fraction = r.m_hitFraction;
                hits_[mark.index] = hit;
            }
        }
        return m_closestHitFraction;
    }

private:
    unsigned layers_;
    unsigned sweep_;
    float length_;
    std::vector<RaycastHit>& hits_;
};

// Finds whether a kinematic body's path crosses anything it could push.
class PushableFinder : public btBroadphaseAabbCallback {
public:
    explicit PushableFinder(const btCollisionObject& mover) : mover_(mover) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btBroadphaseProxy* own = mover_.getBroadphaseHandle();
        if (o != &mover_ && BodyOf(o).dynamic() &&
            (proxy->m_collisionFilterGroup & own->m_collisionFilterMask) &&
            (own->m_collisionFilterGroup & proxy->m_collisionFilterMask))
            found = true;
        return !found;
    }
    bool found = false;

private:
    const btCollisionObject& mover_;
};

btTransform Interpolate(const btTransform& a, const btTransform& b, btScalar t) {
    return btTransform(a.getRotation().slerp(b.getRotation(), t), a.getOrigin().lerp(b.getOrigin(), t));
}

} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    return !(IsFixed(static_cast<const btCollisionObject*>(a->m_clientObject)) &&
             IsFixed(static_cast<const btCollisionObject*>(b->m_clientObject)));
}

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<TouchWakeWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                              config_.get())) {
    world_->setGravity(ToBullet(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(&pairFilter_);
    dispatcher_->setNearCallback(TestMovablePairs);
    // Sync refreshes the boxes of what it moves.
    bullet_tuning::TuneWorld(*world_);
}

BulletWorld::~BulletWorld() {
    for (auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(&b->body());
    for (Collider* c : colliders_)
        c->body_ = nullptr;
    for (Rigidbody* rb : rigidbodies_)
        rb->body_ = nullptr;
}

void BulletWorld::Add(Collider& c) {
    c.gameObject()->Watch(true);
    colliders_.push_back(&c);
    membershipDirty_ = true;
}

void BulletWorld::Remove(Collider& c) {
    c.gameObject()->Watch(false);
    std::erase(colliders_, &c);
    if (c.body_) c.body_->DropCollider(&c);
    c.body_ = nullptr;
    membershipDirty_ = true;
}

void BulletWorld::Add(Rigidbody& rb) {
    rb.gameObject()->Watch(true);
    rigidbodies_.push_back(&rb);
    rigidbodyOf_.try_emplace(rb.gameObject(), &rb);
    membershipDirty_ = true;
}

void BulletWorld::Remove(Rigidbody& rb) {
    rb.gameObject()->Watch(false);
    std::erase(rigidbodies_, &rb);
    auto it = rigidbodyOf_.find(rb.gameObject());
    if (it != rigidbodyOf_.end() && it->second == &rb) {
        rigidbodyOf_.erase(it);
        for (Rigidbody* other : rigidbodies_)
            if (other->gameObject() == rb.gameObject()) rigidbodyOf_.try_emplace(other->gameObject(), other);
    }
    if (rb.body_) rb.body_->DetachRigidbody();
    rb.body_ = nullptr;
    membershipDirty_ = true;
}

void BulletWorld::FastForward(float seconds, int speed, float coarseSeconds) {
    fastLeft_ = seconds;
    fastSpeed_ = std::max(speed, 1);
    coarseLeft_ = coarseSeconds;
}

void BulletWorld::SetGravity(Vec3 g) {
    gravity_ = g;
    world_->setGravity(ToBullet(g));
    for (auto& b : bodies_) {
        if (!b->dynamic() || !b->settings().useGravity) continue;
        b->Thaw();
        b->body().setGravity(ToBullet(g));
        b->body().activate(true);
    }
}

BulletWorld::Owner BulletWorld::OwnerOf(const Collider& c) const {
    for (GameObject* g = c.gameObject(); g; g = g->parent()) {
        auto it = rigidbodyOf_.find(g);
        if (it != rigidbodyOf_.end()) return {g, it->second};
    }
    return {c.gameObject(), nullptr};
}

bool BulletWorld::OwnershipChanged() const {
    // Only a collider that moved can have been reparented; one on its own Rigidbody's object
    // always belongs to it.
    for (const auto& b : bodies_) {
        for (const ColliderPart& p : b->parts()) {
            const GameObject* g = p.collider->gameObject();
            if ((b->isRigid() && g == b->owner()) || g->transformVersion() == p.seenVersion) continue;
            Owner o = OwnerOf(*p.collider);
            if (o.object != b->owner() || o.rigidbody != b->rigidbody()) return true;
        }
    }
    return false;
}

BulletWorld::Want& BulletWorld::WantOf(const Owner& owner) {
    size_t mask = wantSlots_.size() - 1;
    for (size_t i = SlotOf(owner.object, mask);; i = (i + 1) & mask) {
        auto& [object, index] = wantSlots_[i];
        if (object == owner.object) return wants_[index];
        if (!object) {
            object = owner.object;
            index = wants_.size();
            return wants_.emplace_back(Want{owner});
        }
    }
}

BulletWorld::Want* BulletWorld::FindWant(const GameObject* object) {
    size_t mask = wantSlots_.size() - 1;
    for (size_t i = SlotOf(object, mask);; i = (i + 1) & mask) {
        const auto& slot = wantSlots_[i];
        if (slot.first == object) return &wants_[slot.second];
        if (!slot.first) return nullptr;
    }
}

void BulletWorld::RebuildMembership() {
    membershipDirty_ = false;
    ++revision_;
    // A table at most half full, so every probe ends soon at an empty slot.
    size_t slots = 16;
    while (slots < 2 * (rigidbodies_.size() + colliders_.size()))
        slots *= 2;
    wantSlots_.assign(slots, {nullptr, 0});
    wants_.clear();
    for (Rigidbody* rb : rigidbodies_)
        if (rigidbodyOf_.at(rb->gameObject()) == rb) WantOf({rb->gameObject(), rb});
    colliderWant_.clear();
    for (Collider* c : colliders_) {
        Want& w = WantOf(OwnerOf(*c));
        ++w.count;
        colliderWant_.push_back(static_cast<size_t>(&w - wants_.data()));
    }
    // Each owner's colliders side by side, in the order they joined the world.
    size_t next = 0;
    for (Want& w : wants_) {
        w.first = next;
        next += w.count;
        w.count = 0;
    }
    wantColliders_.resize(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Want& w = wants_[colliderWant_[i]];
        wantColliders_[w.first + w.count++] = colliders_[i];
    }
    auto collidersOf = [this](const Want& w) {
        return std::span<Collider* const>(wantColliders_.data() + w.first, w.count);
    };

    doomed_.clear();
    for (auto& b : bodies_) {
        Want* w = b->owner() ? FindWant(b->owner()) : nullptr;
        if (!w || w->body || w->owner.rigidbody != b->rigidbody() ||
            b->isRigid() != (w->owner.rigidbody != nullptr)) {
            doomed_.push_back(b.get());
            continue;
        }
        w->body = b.get();
        if (!b->SameColliders(collidersOf(*w))) {
            b->SetColliders(collidersOf(*w));
            for (Collider* c : collidersOf(*w))
                c->body_ = b.get();
        }
    }
    leaving_.clear();
    for (PhysicsBody* b : doomed_)
        leaving_.push_back(&b->body());
    WakeContactsOf(leaving_);
    for (PhysicsBody* b : doomed_)
        Destroy(b);
    for (const Want& w : wants_)
        if (!w.body) Create(w.owner, collidersOf(w));
}

void BulletWorld::Destroy(PhysicsBody* body) {
    if (body->inWorld) world_->removeRigidBody(&body->body());
    for (const ColliderPart& p : body->parts())
        if (p.collider->body_ == body) p.collider->body_ = nullptr;
    if (Rigidbody* rb = body->rigidbody(); rb && rb->body_ == body) rb->body_ = nullptr;
    std::erase_if(bodies_, [body](const auto& b) { return b.get() == body; });
}

void BulletWorld::Create(const Owner& owner, std::span<Collider* const> colliders) {
    auto body = std::make_unique<PhysicsBody>(*owner.object, owner.rigidbody, colliders, gravity_);
    for (Collider* c : colliders)
        c->body_ = body.get();
    if (Rigidbody* rb = owner.rigidbody) {
        rb->body_ = body.get();
        if (body->dynamic()) body->body().setLinearVelocity(ToBullet(rb->pendingVelocity_));
        rb->pendingVelocity_ = {};
    }
    std::tie(body->group, body->mask) = FilterFor(*body);
    world_->addRigidBody(&body->body(), body->group, body->mask);
    body->inWorld = true;
    bodies_.push_back(std::move(body));
}

std::pair<int, int> BulletWorld::FilterFor(const PhysicsBody& body) const {
    const GameObject* o = body.owner();
    if (!o || !body.hasShape()) return {0, 0};
    return {static_cast<int>(1u << o->layer()), static_cast<int>(Physics::CollisionMask(o->layer()))};
}

void BulletWorld::Refilter(PhysicsBody& body) {
    // Re-adding drops the pairs the old filter allowed and makes the ones the new filter
    // allows with what the body already overlaps.
    std::tie(body.group, body.mask) = FilterFor(body);
    // Bullet lists a body as moving only if it is added with its mass.
    body.Thaw();
    if (body.inWorld) world_->removeRigidBody(&body.body());
    world_->addRigidBody(&body.body(), body.group, body.mask);
    body.inWorld = true;
    // Whatever held it up may no longer touch it.
    if (body.dynamic()) body.body().activate(true);
}

void BulletWorld::Place(PhysicsBody& body) {
    btRigidBody& r = body.body();
    btTransform pose = body.PoseFromOwner();
    r.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the start of the sweep to this one.
    if (!body.kinematic()) r.setInterpolationWorldTransform(pose);
    if (body.dynamic()) r.activate(true);
    if (body.inWorld) world_->updateSingleAabb(&r);
    body.MarkSynced();
}

void BulletWorld::WakeContactsOf(const std::vector<const btCollisionObject*>& objects) {
    if (objects.empty()) return;
    // Marked rather than gathered in a set: waking allocates nothing.
    ++wakeMark_;
    for (const btCollisionObject* o : objects)
        MutableBodyOf(o).wakeMark = wakeMark_;
    auto marked = [this](const btCollisionObject* o) { return BodyOf(o).wakeMark == wakeMark_; };
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (marked(a)) Wake(b);
        if (marked(b)) Wake(a);
    }
}

void BulletWorld::Wake(const btCollisionObject* o) {
    auto* body = static_cast<PhysicsBody*>(o->getUserPointer());
    if (body->dynamic()) body->Wake();
}

bool BulletWorld::UpToDate() const {
    return !membershipDirty_ && seenClock_ == GameObject::watchedClock() &&
           seenMatrix_ == Physics::CollisionMatrixVersion() && seenFields_ == BodyFields::Version();
}

void BulletWorld::MarkUpToDate() {
    seenClock_ = GameObject::watchedClock();
    seenMatrix_ = Physics::CollisionMatrixVersion();
}

void BulletWorld::Sync() {
    if (UpToDate()) return;
    if (!membershipDirty_ && OwnershipChanged()) membershipDirty_ = true;
    if (membershipDirty_) RebuildMembership();

    // Every sync leaves each body's settings and shapes as its components have them; only a
    // body-field write since can have changed one.
    bool fieldsWritten = seenFields_ != BodyFields::Version();
    std::vector<Change>& changes = changes_;
    changes.clear();
    for (auto& b : bodies_) {
        Change ch{b.get()};
        if (b->NeedsMeasure(fieldsWritten)) {
            ch.moved = b->OwnerMoved();
            ch.reshape = b->Measure();
        }
        if (Rigidbody* rb = b->rigidbody(); rb && fieldsWritten)
            ch.settings = !(BodySettings::Of(*rb) == b->settings());
        if (ch.reshape || ch.settings || ch.moved) changes.push_back(ch);
    }
    std::vector<const btCollisionObject*>& disturbed = disturbed_;
    disturbed.clear();
    for (const Change& ch : changes)
        if (ch.reshape || (ch.moved && !ch.body->kinematic())) disturbed.push_back(&ch.body->body());
    WakeContactsOf(disturbed);
    for (const Change& ch : changes) {
        if (ch.reshape) {
            if (ch.body->inWorld)
                world_->getPairCache()->cleanProxyFromPairs(ch.body->body().getBroadphaseHandle(),
                                                            dispatcher_.get());
            ch.body->RebuildShape();
        }
        if (ch.settings) ch.body->ApplySettings(BodySettings::Of(*ch.body->rigidbody()), gravity_);
    }

    // Filters after shapes: a body left without any shape gets no contacts and no hits. Layer
    // and matrix edits show up here too.
    std::vector<PhysicsBody*>& refilter = refilter_;
    refilter.clear();
    for (auto& b : bodies_)
        if (FilterFor(*b) != std::pair{b->group, b->mask}) refilter.push_back(b.get());
    disturbed.clear();
    for (PhysicsBody* b : refilter)
        disturbed.push_back(&b->body());
    WakeContactsOf(disturbed);
    for (PhysicsBody* b : refilter)
        Refilter(*b);

    for (const Change& ch : changes)
        if (ch.reshape || ch.moved) Place(*ch.body);
    if (!changes.empty() || !refilter.empty()) ++revision_;
    MarkUpToDate();
    seenFields_ = BodyFields::Version();
}

void BulletWorld::Step(float dt) {
    if (dt <= 0) return;
    Sync();
    // A fast-forwarded step runs several steps, as many as the work of the last one allows.
    int budget = 1;
    if (fastLeft_ > 0)
        budget = static_cast<int>(
            std::clamp(kFastStepWork / std::max(lastWork_, 1LL), 1LL, static_cast<long long>(fastSpeed_)));
    bool moved = false, fingerMoved = false;
    // The finger in the field ends the fast-forward: it plays at the pace the player moves it.
    for (int done = 0; done < budget && !fingerMoved;) {
        // The first seconds of a fall play in pairs of steps twice as long, looked at for rest
        // after each pair: the pile jostles and slumps into a heap instead of settling in the
        // columns it was laid out in.
        bool coarse = coarseLeft_ > 0;
        float h = coarse ? 2 * dt : dt;
        bool unitMoved = false;
        for (int k = 0; k < (coarse ? 2 : 1); ++k, ++done) {
            coarseLeft_ -= h;
            simulated_ += h;
            ++steps_;
            clock_ += h;
            // A world where nothing is awake and nothing kinematic moved would step to the same
            // poses.
            if (!AnythingMoves()) continue;
            unitMoved = true;
            ++revision_;
            if (done == 0) {
                SubSteps(h);
                fingerMoved = !sweeps_.empty();
            } else {
                world_->stepSimulation(h, 0, h);
            }
        }
        if (unitMoved) SleepRestingBodies();
        moved = moved || unitMoved;
    }
    lastWork_ = moved && fastLeft_ > 0 ? Work() : 0;
    // ...and so does a heap that lies still.
    fastLeft_ = moved && !fingerMoved ? fastLeft_ - dt : 0;
    if (fastLeft_ <= 0) coarseLeft_ = 0;
    // Nothing stepped and every body was asleep at the last write: none to put to rest or write.
    if (!moved && quiet_) return;
    if (!moved) SleepRestingBodies();
    WriteBack();
    // The poses just written are the bodies' own.
    MarkUpToDate();
}

long long BulletWorld::Work() const {
    // Contacts between sleepers keep their last points but cost nothing.
    auto moving = [](const btCollisionObject* o) { return !o->isStaticOrKinematicObject() && o->isActive(); };
    long long work = 0;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (moving(m->getBody0()) || moving(m->getBody1())) work += m->getNumContacts();
    }
    for (const auto& b : bodies_)
        if (b->dynamic() && b->inWorld && b->body().isActive()) ++work;
    return work;
}

bool BulletWorld::AnythingMoves() {
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& r = b->body();
        if (b->dynamic() && r.isActive()) return true;
        if (b->kinematic() && !(r.getInterpolationWorldTransform() == r.getWorldTransform())) return true;
    }
    return false;
}

void BulletWorld::SleepRestingBodies() {
    // Bullet sleeps a body only while it stays under its speed limits, so a rocking or jittering
    // model never sleeps. Here a body rests once it has stayed within a small reach of one pose
    // for a while, however it jitters inside it, and is slow at that moment; then it sleeps on
    // its own. What Bullet put to sleep is frozen too, so nothing asleep wakes with its island.
    for (auto& b : bodies_) {
        if (!b->dynamic() || !b->inWorld || b->frozen()) continue;
        btRigidBody& r = b->body();
        if (!r.isActive()) {
            b->Freeze();
            continue;
        }
        if (b->restBroken) {
            b->restBroken = false;
            if (b->restFrom >= 0) b->restFrom = std::max(b->restFrom, clock_ - kRestDelay + kRestAgainDelay);
        }
        const btTransform& t = r.getWorldTransform();
        if (b->restFrom < 0 || (t.getOrigin() - b->restPose.getOrigin()).length() > kRestReach ||
            t.getRotation().angleShortestPath(b->restPose.getRotation()) > kRestTurn) {
            b->restPose = t;
            b->restFrom = clock_;
        }
        bool slow = r.getLinearVelocity().length2() < kRestSpeed * kRestSpeed &&
                    r.getAngularVelocity().length2() < kRestSpin * kRestSpin;
        if (slow && clock_ - b->restFrom >= kRestDelay - 1e-4f) b->Freeze();
    }
}

void BulletWorld::SubSteps(float dt) {
    std::vector<Sweep>& sweeps = sweeps_;
    sweeps.clear();
    int count = 1;
    for (auto& b : bodies_) {
        if (!b->kinematic()) continue;
        btRigidBody& r = b->body();
        const btTransform& from = r.getInterpolationWorldTransform();
        const btTransform& to = r.getWorldTransform();
        btScalar distance = (to.getOrigin() - from.getOrigin()).length();
        if (distance == 0 && from.getBasis() == to.getBasis()) continue;
        sweeps.push_back({&r, from, to});
        btScalar travel = kSubStepTravel * b->minHalfExtent();
        if (travel > 0 && distance > travel && PathCrossesPushable(r, from, to))
            count = std::max(count, static_cast<int>(std::ceil(distance / travel)));
    }
    count = std::min(count, kMaxSubSteps);
    btScalar h = dt / static_cast<btScalar>(count);
    for (int i = 1; i <= count; ++i) {
        if (count > 1)
            for (const Sweep& s : sweeps)
                s.body->setWorldTransform(i == count ? s.to : Interpolate(s.from, s.to, btScalar(i) / count));
        world_->stepSimulation(h, 0, h);
    }
}

bool BulletWorld::PathCrossesPushable(const btRigidBody& body, const btTransform& from,
                                      const btTransform& to) {
    btVector3 lo, hi, lo2, hi2;
    body.getCollisionShape()->getAabb(from, lo, hi);
    body.getCollisionShape()->getAabb(to, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    PushableFinder finder(body);
    broadphase_->aabbTest(lo, hi, finder);
    return finder.found;
}

void BulletWorld::WriteBack() {
    quiet_ = true;
    for (auto& b : bodies_) {
        if (!b->dynamic()) continue;
        // One more write after falling asleep carries the last step's motion.
        bool awake = b->body().isActive();
        if (awake || b->wasAwake) b->WriteOwner();
        b->wasAwake = awake;
        quiet_ = quiet_ && !awake;
    }
}

std::optional<RaycastHit> BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                               unsigned layerMask) {
    Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !(maxDistance > 0)) return std::nullopt;
    Sync();
    float length = std::min(maxDistance, kLongRay);
    btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * length);
    NearestRay ray(from, to, layerMask);
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    return MakeHit(ray.m_collisionObject, ray.child, ray.m_hitPointWorld, ray.m_hitNormalWorld,
                   ray.m_closestHitFraction * length);
}

unsigned long long BulletWorld::Revision() {
    // A change not taken in yet counts as one; taking it in here would move the world's own
    // timing of it.
    if (!UpToDate()) ++revision_;
    return revision_;
}

void BulletWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                unsigned layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero() || !(maxDistance > 0)) return;
    Sync();
    float length = std::min(maxDistance, kLongRay);
    btSphereShape sphere(std::max(radius, kMinCastRadius));
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    // Never 0: a body's mark starts there.
    if (++castCount_ == 0) ++castCount_;
    AllSweepHits sweep(layerMask, castCount_, length, hits);
    world_->convexSweepTest(&sphere, from, to, sweep);
}

} // namespace engine
