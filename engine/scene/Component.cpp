/*
 * Passes a component's enabling and coroutines on to its GameObject, which does the work; without
 * an object these calls have little or no effect.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Reported before the early return, so a change under an inactive object is not missed.
    if (gameObject_) gameObject_->StructureChangedHere();
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        gameObject_->Activate(*this);
    } else {
        gameObject_->Deactivate(*this);
    }
}

const char* Component::TypeName() const {
    // typeid(*this) gives the most derived class, so subclasses find their own registered name.
    const ComponentType* type = ComponentRegistry::Find(typeid(*this));
    return type ? type->name.c_str() : "Component";
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

unsigned Component::StartCoroutine(Task task) {
    // 0 means nothing was started. A disabled component on an active object can still start one.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return 0;
    return gameObject_->StartTask(std::move(task), this);
}

void Component::StopCoroutine(unsigned id) {
    if (gameObject_) gameObject_->StopTask(id);
}

void Component::StopAllCoroutines() {
    if (gameObject_) gameObject_->StopTasksOf(this);
}

} // namespace engine
