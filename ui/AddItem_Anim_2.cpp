/*
 * Moves an object to its end point with one tween and finishes up in that tween's completion
 * callback.
 */
#include "ui/AddItem_Anim_2.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

void AddItem_Anim_2::Init(engine::Vec3 startPos, engine::Vec3 endPos, float time,
                          std::function<void()> _action) {
    action = std::move(_action);
    engine::GameObject* go = gameObject();
    go->SetPosition(startPos);
    // If the component is gone before landing, the handle tests false and action never runs.
    engine::Handle<AddItem_Anim_2> self = this;
    engine::TweenManager::Current().Move(go, endPos, time).OnComplete([self] {
        if (!self) return;
        engine::Destroy(self->gameObject());
        if (self->action) self->action();
    });
}
