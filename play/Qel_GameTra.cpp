#include "play/Qel_GameTra.h"

#include "core/StaticData.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace {

void DestroyChildren(engine::GameObject* holder) {
    if (!holder) return;
    for (const auto& child : holder->children())
        engine::Destroy(child.get());
}

} // namespace

void Qel_GameTra::Awake() {
    instance = this;
    engine::Physics::IgnoreLayerCollision(engine::Layers::NameToLayer(kCollectedLayer),
                                          engine::Layers::NameToLayer(StaticData::Model));
}

Qel_GameTra::~Qel_GameTra() {
    if (instance == this) instance = nullptr;
}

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

void Qel_GameTra::SetMouseCapsulePos(engine::Vec3 _pos) {
    if (m_MouseCapsule_Obj) m_MouseCapsule_Obj->SetPosition(_pos);
}
