/*
 * Carries one star from start to removal in a single tween sequence: hop, pause, flight to endPos,
 * with the growth from nothing laid over the beginning.
 */
#include "ui/AddStar_Anim.h"

#include "core/UI_Config.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;

namespace {
constexpr float kHopTime = 0.1f;
constexpr float kStay = 0.1f;
constexpr float kFlightTime = 0.5f;
constexpr float kGrowTime = 0.2f;
} // namespace

void AddStar_Anim::OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra,
                              int _num, std::function<void()> _action) {
    action = std::move(_action);
    num = _num;
    // The count rises before any tween exists, so it stands even if the star is destroyed on the
    // way.
    if (UI_Config* root = UI_Config::Instance(); root && root->stageCache) root->stageCache->star += _num;
    engine::GameObject* go = gameObject();
    go->SetParent(parentTra);
    go->SetPosition(startPos);
    go->SetLocalScale({0, 0, 0});

    auto& tweens = engine::TweenManager::Current();
    // A handle reads null once its object is gone, so the callback can tell that the star was
    // destroyed early.
    engine::Handle<AddStar_Anim> self = this;
    // The hop ends at 0.1 s, the pause at 0.2 s and the flight at 0.7 s. The growth is inserted at
    // 0 and lasts 0.2 s, so the star is full size as the flight begins.
    tweens.CreateSequence()
        .Append(tweens.Move(go, offset, kHopTime).SetRelative().SetEase(Ease::Linear))
        .AppendInterval(kStay)
        .Append(tweens.Move(go, endPos, kFlightTime).SetEase(Ease::InOutQuad))
        .Insert(0, tweens.Scale(go, engine::Vec3{1, 1, 1}, kGrowTime).SetEase(Ease::InQuad))
        .OnComplete([self] {
            if (!self) return;
            if (self->action) self->action();
            engine::Destroy(self->gameObject());
        });
}
