/*
 * Carries one model from its placing in the heap to a goal box or the magnet. Init places it and
 * files it with the game as target or distractor; later OnDestroyModel flies it into a box, or
 * OnMagnet draws it out and parks it. Both of these switch the collider off and call Hold before
 * starting tweens, so physics and tweens do not fight over the pose. OnLift moves the child parts
 * alone and leaves the model's own transform as it was.
 */
#include "play/Qel_Model.h"

#include "core/StaticData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "screens/UI_Main.h"

#include <algorithm>

namespace {
constexpr float kBoxFlightSeconds = 0.5f;
// Equal to the box flight, so the surplus model goes as the newcomer lands.
constexpr float kOverflowDelay = 0.5f;
constexpr float kMagnetFlightSeconds = 0.3f;
constexpr float kMagnetShrinkSeconds = 0.2f;
// A held model stands out of the heap: this much nearer the camera, in world units (above the
// models around it, but on the same spot of the screen), and this much larger.
constexpr float kLiftTowardCamera = 2.0f;
constexpr float kLiftGrow = 0.25f;
// The most a collected model may measure across, in a goal box of unit scale: it rests inside
// the box's walls whatever its kind and the level's scale.
constexpr float kBoxRoom = 1.1f;
} // namespace

void Qel_Model::Awake() {
    gameObject()->SetLayer(engine::Layers::NameToLayer(StaticData::Model));
}

void Qel_Model::Init(int _modelID, bool _isTarget, engine::Vec3 _pos, engine::GameObject* _parent,
                     float _scale) {
    isTarget = _isTarget;
    modelID = _modelID;
    engine::GameObject* g = gameObject();
    g->SetParent(_parent, true);
    g->SetPosition(_pos);
    // The factor multiplies the x scale found after reparenting and is applied to all three axes:
    // 0.5 on an x scale of 2 gives 1, 1, 1. A second Init would multiply again.
    float s = _scale * g->localScale().x;
    g->SetLocalScale({s, s, s});
    OnCollider_Enabled_True();
    IsTarget();
}

// Answers no question: it brings the game's target list in line with isTarget. Changing the flag
// alone does not update the list.
void Qel_Model::IsTarget() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) return;
    if (isTarget)
        game->OnAddTargetObjList(gameObject());
    else
        game->OnRemoveTargetObjList(gameObject());
}

// Null when the model lacks a collider of its declared type; enabling then does nothing and
// IsColliderEnabled reports false.
engine::Collider* Qel_Model::ShapeCollider() const {
    engine::GameObject* g = gameObject();
    switch (colliderType) {
    case ColliderType::Box:
        return g->GetComponent<engine::BoxCollider>();
    case ColliderType::Sphere:
        return g->GetComponent<engine::SphereCollider>();
    case ColliderType::Capsule:
        return g->GetComponent<engine::CapsuleCollider>();
    case ColliderType::Mesh:
        return g->GetComponent<engine::MeshCollider>();
    }
    return nullptr;
}

void Qel_Model::SetColliderEnabled(bool on) {
    if (engine::Collider* c = ShapeCollider()) c->SetEnabled(on);
}

bool Qel_Model::IsColliderEnabled() const {
    engine::Collider* c = ShapeCollider();
    return c && c->enabled();
}

void Qel_Model::Hold() {
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({});
        body->isKinematic = true;
    }
}

void Qel_Model::OnDestroyModel() {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!game || !tra) return;
    // The box number is the position of the first matching id: with ids 7, 3, 3 a model of kind 3
    // goes to holder 1. All checks come before the first change, so a model with no box stays as
    // it was.
    auto it = std::find(game->boxIDList.begin(), game->boxIDList.end(), modelID);
    if (it == game->boxIDList.end()) return;
    auto i = static_cast<size_t>(it - game->boxIDList.begin());
    if (i >= tra->m_BoxModel_Tra.size() || !tra->m_BoxModel_Tra[i]) return;
    engine::GameObject* holder = tra->m_BoxModel_Tra[i].Get();

    gameObject()->SetParent(holder, true);
    OnCollider_Enabled_False();
    Hold();
    // A collected model flies through the heap: it must not shove the others aside on its way.
    gameObject()->SetLayer(engine::Layers::NameToLayer(Qel_GameTra::kCollectedLayer));
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.Move(gameObject(), holder->position(), kBoxFlightSeconds);
    // Both sizes are in world units. A model 2.2 across bound for a holder of scale 1 has room for
    // 1.1, so its scale is halved; one that already fits keeps its scale.
    float size = VisibleSize() * gameObject()->lossyScale().x;
    float room = kBoxRoom * holder->lossyScale().x;
    if (size > room)
        tweens.Scale(gameObject(), gameObject()->localScale() * (room / size), kBoxFlightSeconds);
    // The count already includes this model, so with a capacity of 5 the fifth arrival triggers a
    // removal. The task runs on the holder, as the wait concerns the box rather than this model.
    if (UI_Main::instance && holder->childCount() >= UI_Main::instance->boxCapacity)
        holder->StartTask(IOnBoxOverflow(holder), holder);
    // Back on only after the layer change, so the collider is not active on the heap's layer
    // during the flight.
    OnCollider_Enabled_True();
    isTarget = false;
}

// Takes the eight corners of each direct child's mesh bounds through the part's placement and the
// model's turn, and returns the longest side of the box around them. The model's own scale is left
// out, so the caller multiplies it in. With no meshes the result is 0 and nothing is shrunk.
float Qel_Model::VisibleSize() const {
    engine::Vec3 lo{}, hi{};
    bool any = false;
    // Measured as it lies: it keeps its turn all the way into the box.
    const engine::Mat4 turned = engine::Mat4::TRS({}, gameObject()->localRotation(), {1, 1, 1});
    for (const auto& part : gameObject()->children()) {
        const auto* mesh = part->GetComponent<engine::MeshRenderer>();
        if (!mesh) continue;
        const engine::Vec3 a = mesh->localBoundsMin(), b = mesh->localBoundsMax();
        engine::Mat4 m =
            turned * engine::Mat4::TRS(part->localPosition(), part->localRotation(), part->localScale());
        for (float x : {a.x, b.x})
            for (float y : {a.y, b.y})
                for (float z : {a.z, b.z}) {
                    // The first corner seeds both ends. Starting from zero would pull in the
                    // origin: corners at x 3 and 4 would measure 4 instead of 1.
                    engine::Vec3 p = m.MultiplyPoint({x, y, z});
                    if (!any) lo = hi = p;
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                    any = true;
                }
    }
    engine::Vec3 extent = hi - lo;
    return std::max({extent.x, extent.y, extent.z});
}

engine::Task Qel_Model::IOnBoxOverflow(engine::Handle<engine::GameObject> holder) {
    co_await engine::WaitForSeconds{kOverflowDelay};
    // Checked after the wait, as the box may have turned over and been emptied by then.
    if (holder && holder->childCount() > 0) engine::Destroy(holder->GetChild(0));
}

void Qel_Model::OnMagnet(engine::Vec3 _pos) {
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!tra) return;
    OnCollider_Enabled_False();
    Hold();
    // Out of the distractor holder at once, so ForEachFieldModel skips this model until IOnMagnet
    // puts it back.
    gameObject()->SetParent(tra->m_DestroyModel_Tra.Get(), true);
    engine::TweenManager::Current().Move(gameObject(), _pos, kMagnetFlightSeconds);
    StartCoroutine(IOnMagnet());
}

// Each wait matches the tween started before it, so the model shrinks once it has arrived and is
// parked 0.5 seconds after the pull began, still kinematic and with its collider off.
engine::Task Qel_Model::IOnMagnet() {
    co_await engine::WaitForSeconds{kMagnetFlightSeconds};
    engine::TweenManager::Current().Scale(gameObject(), engine::Vec3{}, kMagnetShrinkSeconds);
    co_await engine::WaitForSeconds{kMagnetShrinkSeconds};
    if (Qel_GameTra::instance) gameObject()->SetParent(Qel_GameTra::instance->m_Model_Tra.Get(), true);
}

void Qel_Model::OnLift(float amount) {
    engine::GameObject* g = gameObject();
    const auto& parts = g->children();
    // The rest placement is recorded on the first positive amount, and later calls work from that
    // record, so repeated lifts do not add up. At 0.5 the parts grow by 1.125 and rise 1 unit.
    if (liftRest_.empty()) {
        if (amount <= 0) return;
        for (const auto& part : parts)
            liftRest_.push_back({part->localPosition(), part->localScale()});
    }
    amount = std::max(amount, 0.0f);
    float grow = 1 + kLiftGrow * amount;
    // The way to the camera in the model's own axes, however it lies; none at rest, where the
    // parts go back exactly where they were.
    engine::Vec3 lift{};
    if (engine::Camera* camera = engine::Camera::main(); camera && amount > 0) {
        engine::Vec3 toward = (camera->gameObject()->position() - g->position()).Normalized();
        // Converts the world offset to local units: 1 unit up for a model of scale 0.5 is 2 units
        // for its parts.
        lift = g->InverseTransformPoint(g->position() + toward * (kLiftTowardCamera * amount));
    }
    for (size_t i = 0; i < parts.size() && i < liftRest_.size(); ++i) {
        // Positions grow along with scales, so the parts keep their arrangement instead of
        // swelling into each other.
        parts[i]->SetLocalPosition(liftRest_[i].position * grow + lift);
        parts[i]->SetLocalScale(liftRest_[i].scale * grow);
    }
    // The exact comparison works because negative amounts were clamped to 0 above. Clearing lets
    // the next lift record afresh.
    if (amount == 0) liftRest_.clear();
}
