/*
 * Moves a chest picture and a burst of light between their shut and opened looks with tweens. Play
 * starts the tweens and returns at once, so a caller times what follows by kSeconds. Reset kills
 * whatever still runs on both objects, so it belongs before the next Play.
 */
#include "screens/ChestOpening.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetTweens.h"

namespace {

constexpr float kJumpScale = 1.15f;
constexpr float kJumpSeconds = 0.15f;
constexpr float kBurstStart = 0.3f, kBurstEnd = 1.6f;

void SetSprite(engine::GameObject* g, const std::shared_ptr<const engine::Sprite>& sprite) {
    auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
    // Without a sprite the current picture stays.
    if (image && sprite) image->SetSprite(sprite);
}

} // namespace

void ChestOpening::Reset(engine::GameObject* chest, const std::shared_ptr<const engine::Sprite>& closed,
                         engine::GameObject* burst) {
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (chest) {
        // Killed first, or a running tween would overwrite the scale set next.
        tweens.Kill(chest);
        chest->SetLocalScale({1, 1, 1});
        SetSprite(chest, closed);
    }
    if (burst) {
        tweens.Kill(burst);
        burst->SetActive(false);
    }
}

void ChestOpening::Play(engine::GameObject* chest, const std::shared_ptr<const engine::Sprite>& open,
                        engine::GameObject* burst) {
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (chest) {
        SetSprite(chest, open);
        chest->SetLocalScale({kJumpScale, kJumpScale, kJumpScale});
        // Shrinks from 1.15 to 1, dipping slightly under 1 on the way, as OutBack overshoots its
        // target.
        tweens.Scale(chest, 1.0f, kJumpSeconds).SetEase(engine::Ease::OutBack);
    }
    if (!burst) return;
    burst->SetActive(true);
    burst->SetLocalScale({kBurstStart, kBurstStart, kBurstStart});
    tweens.Scale(burst, kBurstEnd, kSeconds).SetEase(engine::Ease::OutQuad);
    if (auto* image = burst->GetComponent<engine::Image>()) {
        // The last fade left alpha at 0.
        engine::Color c = image->color();
        c.a = 1;
        image->SetColor(c);
        engine::TweenAlpha(image, 0, kSeconds);
    }
}
