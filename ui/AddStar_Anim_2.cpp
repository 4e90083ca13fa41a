/*
 * Flies a star straight to endPos from a random point around startPos, and can clear the stars
 * under a parent before they land.
 */
#include "ui/AddStar_Anim_2.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr float kFlightTime = 0.2f;
}

void AddStar_Anim_2::OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra,
                                std::function<void()> _action) {
    action = std::move(_action);
    engine::GameObject* go = gameObject();
    go->SetParent(parentTra);
    // With the default offset, a startPos.x of 400 gives a start between 250 and 550. z is not
    // scattered.
    float dx = engine::Random::Range(-offset.x, offset.x);
    float dy = engine::Random::Range(-offset.y, offset.y);
    go->SetPosition({startPos.x + dx, startPos.y + dy, startPos.z});
    go->SetLocalScale({1, 1, 1});
    engine::Handle<AddStar_Anim_2> self = this;
    engine::TweenManager::Current()
        .Move(go, endPos, kFlightTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([self] {
            // Without this test a star destroyed in flight would be used after it is gone.
            if (!self) return;
            if (self->action) self->action();
            engine::Destroy(self->gameObject());
        });
}

void AddStar_Anim_2::DestroyAll(engine::GameObject* parentTra) {
    if (!parentTra) return;
    for (const auto& child : parentTra->children()) {
        if (!child->GetComponent<AddStar_Anim_2>()) continue;
        // The tween goes first, so that it does not outlive the object it moves and action is not
        // called.
        engine::TweenManager::Current().Kill(child.get());
        engine::Destroy(child.get());
    }
}
