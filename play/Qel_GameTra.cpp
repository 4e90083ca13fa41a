/*
 * Looks after the scene nodes that hold the field's models, moves the finger capsule and brings
 * back models that have left the walls. Other code reaches it through instance, fills the holders
 * and sets the capsule's goal; each fixed step then moves the capsule towards that goal and checks
 * the models. The check remembers what its last full pass saw and is skipped while nothing it
 * depends on has changed.
 */
#include "play/Qel_GameTra.h"

#include "core/StaticData.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "play/Qel_Model.h"

#include <algorithm>

namespace {

void DestroyChildren(engine::GameObject* holder) {
    if (!holder) return;
    for (const auto& child : holder->children())
        engine::Destroy(child.get());
}

} // namespace

void Qel_GameTra::Awake() {
    instance = this;
    // Models on the collected layer pass through those on the model layer, so filled goal boxes do
    // not disturb the heap.
    engine::Physics::IgnoreLayerCollision(engine::Layers::NameToLayer(kCollectedLayer),
                                          engine::Layers::NameToLayer(StaticData::Model));
}

Qel_GameTra::~Qel_GameTra() {
    if (instance == this) instance = nullptr;
}

// Empties the distractors, the targets and the models being removed, so that a new level starts
// with bare holders.
void Qel_GameTra::OnInit_Model() {
    DestroyChildren(m_Model_Tra.Get());
    DestroyChildren(m_Target_Tra.Get());
    DestroyChildren(m_DestroyModel_Tra.Get());
}

void Qel_GameTra::OnShow_MouseCapsule_True() {
    if (m_MouseCapsule_Obj) m_MouseCapsule_Obj->SetActive(true);
}

void Qel_GameTra::OnShow_MouseCapsule_False() {
    if (m_MouseCapsule_Obj) m_MouseCapsule_Obj->SetActive(false);
}

// Set the position before showing the capsule: while hidden it jumps there, but once shown it
// would slide over from its old place.
void Qel_GameTra::SetMouseCapsulePos(engine::Vec3 _pos) {
    mouseCapsuleGoal = _pos;
    if (m_MouseCapsule_Obj && !m_MouseCapsule_Obj->activeSelf()) m_MouseCapsule_Obj->SetPosition(_pos);
}

void Qel_GameTra::FixedUpdate() {
    OnUpdate_MouseCapsule(engine::Time::fixedDeltaTime());
    OnUpdate_KeepModelsInside();
}

void Qel_GameTra::OnUpdate_MouseCapsule(float dt) {
    engine::GameObject* capsule = m_MouseCapsule_Obj.Get();
    if (!capsule || !capsule->activeSelf()) return;
    engine::Vec3 at = capsule->position();
    engine::Vec3 way = mouseCapsuleGoal - at;
    float length = way.Length();
    float most = kMouseCapsuleSpeed * dt;
    // Covers the last short stretch and a distance of zero, which would otherwise be divided by
    // below. At 6 units per second and a step of 0.02 s, the capsule moves at most 0.12.
    if (length <= most)
        capsule->SetPosition(mouseCapsuleGoal);
    else
        capsule->SetPosition(at + way * (most / length));
}

// Spans the centres of the box colliders under the active wall groups: walls at x -5 and 5 give
// minX -5 and maxX 5. Without any such wall there is no area.
std::optional<Qel_GameTra::Area> Qel_GameTra::PlayArea() const {
    engine::GameObject* walls = m_Wall_Tra.Get();
    if (!walls) return std::nullopt;
    std::optional<Area> area;
    // Asked every fixed step: a walk, not a list of the walls each time.
    auto visit = [&area](auto& self, const engine::GameObject& g) -> void {
        // Returning here leaves out the whole branch below a switched-off node, so walls of a
        // layout not in use do not widen the area.
        if (!g.activeInHierarchy()) return;
        if (g.GetComponent<engine::BoxCollider>()) {
            engine::Vec3 c = g.position();
            // Starts from the first wall's own centre; starting from zero would pull the area
            // towards the origin.
            if (!area) area = Area{c.x, c.x, c.z, c.z};
            area->minX = std::min(area->minX, c.x);
            area->maxX = std::max(area->maxX, c.x);
            area->minZ = std::min(area->minZ, c.z);
            area->maxZ = std::max(area->maxZ, c.z);
        }
        for (const auto& child : g.children())
            self(self, *child);
    };
    for (const auto& group : walls->children())
        if (group->activeSelf()) visit(visit, *group);
    return area;
}

void Qel_GameTra::OnUpdate_KeepModelsInside() {
    std::optional<Area> area = PlayArea();
    if (!area) {
        // Forgets the last pass, so the first step with walls again looks at every model.
        keptInside.sound = false;
        return;
    }
    KeptInside now{engine::GameObject::watchedClock(),
                   engine::GameObject::structureClock(),
                   m_Model_Tra.Get(),
                   m_Target_Tra.Get(),
                   *area,
                   true};
    if (keptInside.sound && now.watched == keptInside.watched && now.structure == keptInside.structure &&
        now.models == keptInside.models && now.targets == keptInside.targets && now.area == keptInside.area)
        return;
    auto outside = [&](engine::Vec3 p) {
        return p.x < area->minX || p.x > area->maxX || p.z < area->minZ || p.z > area->maxZ ||
               p.y < kLowestY || p.y > kHighestY;
    };
    ForEachFieldModel([&](engine::GameObject& model) {
        auto* body = model.GetComponent<engine::Rigidbody>();
        if (!body) return;
        // A model no move of which would be noticed is looked at every time.
        if (!model.IsWatched()) now.sound = false;
        if (!outside(model.position())) return;
        // A model found outside keeps the next step from being skipped, even when it is left alone
        // below, so it is looked at again until it is inside or gone.
        now.sound = false;
        if (body->isKinematic || model.IsDestroying()) return;
        const Qel_Model* own = model.GetComponent<Qel_Model>();
        if (own && !own->IsColliderEnabled()) return; // on its way out of the field
        engine::Log::Info("model " + model.name() + " left the field; back on the heap");
        model.SetPosition({(area->minX + area->maxX) / 2, kDropY, (area->minZ + area->maxZ) / 2});
        // Without this the model would keep its falling speed and could shoot straight back out.
        body->SetVelocity({0, 0, 0});
    });
    // Taken after the pass: its own moves are already seen.
    now.watched = engine::GameObject::watchedClock();
    now.structure = engine::GameObject::structureClock();
    keptInside = now;
}
