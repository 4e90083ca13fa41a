/*
 * Sends stars flying to the chest bar and raises the shown count as they land. Init sets the start
 * and end totals and starts a coroutine that launches one star per kStarInterval until curStar
 * reaches endStar. Launching does not change the count: each landing calls OnShowAddStar, which
 * advances curStar and lets OnShowSliderAnim begin the next bar segment when one is due.
 */
#include "screens/UI_Win_AddStarAnim.h"

#include "core/StaticData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/WidgetTweens.h"
#include "play/Qel_Game.h"
#include "screens/UI_Win.h"
#include "ui/AddStar_Anim_2.h"

#include <algorithm>
#include <string>

void UI_Win_AddStarAnim::Init(int _startStar, int _endStar, engine::Vec3 _starPos) {
    const int T = StaticData::starChestTarget;
    curStar = startStar = _startStar;
    endStar = _endStar;
    num = startStar / T;
    addStar = SegmentStep();
    starPos = _starPos;
    if (m_StarChest_Slider) {
        endPos = m_StarChest_Slider->gameObject()->position();
        m_StarChest_Slider->SetRange(0, static_cast<float>(T));
        m_StarChest_Slider->SetValue(static_cast<float>(startStar - num * T));
    }
    ShowLabel();
    StartCoroutine(IOnAddStar());
}

int UI_Win_AddStarAnim::SegmentStep() const {
    // Spreads what is missing from the current segment over AnimNum landings: with a target of
    // 100, 30 stars and AnimNum 10, each adds 7. The inner max prevents a division by zero, and
    // the outer one keeps the step at 1 when the division gives 0.
    return std::max(1, ((num + 1) * StaticData::starChestTarget - curStar) / std::max(1, AnimNum));
}

void UI_Win_AddStarAnim::ShowLabel() {
    if (m_StarChest_Progress_Text)
        m_StarChest_Progress_Text->SetText(std::to_string(curStar) + "/" +
                                           std::to_string(StaticData::starChestTarget));
}

engine::Task UI_Win_AddStarAnim::IOnAddStar() {
    OnShowSliderAnim();
    Qel_Game* game = Qel_Game::instance;
    // Stars are placed under the win panel, the same object UI_Win::Init clears of leftover
    // flights.
    engine::GameObject* panel = UI_Win::instance ? UI_Win::instance->gameObject() : gameObject();
    // A star can land after this component is gone, so the callback checks the handle first.
    engine::Handle<UI_Win_AddStarAnim> self = this;
    while (curStar < endStar) {
        engine::GameObject* star = game ? engine::Instantiate(game->m_AddStar_Obj, panel) : nullptr;
        if (auto* flight = star ? star->GetComponent<AddStar_Anim_2>() : nullptr)
            flight->OnAnimInit(starPos, endPos, panel, [self] {
                if (self) self->OnShowAddStar();
            });
        co_await engine::WaitForSeconds{kStarInterval};
    }
}

void UI_Win_AddStarAnim::OnShowAddStar() {
    // Stars still in the air when the end is reached land too; the min keeps them from pushing the
    // count past it.
    curStar = std::min(endStar, curStar + addStar);
    ShowLabel();
    OnShowSliderAnim();
}

void UI_Win_AddStarAnim::OnShowSliderAnim() {
    const int T = StaticData::starChestTarget;
    // num is the next segment to start, so landings inside a running one stop here. With a target
    // of 100, segment 1 waits until curStar reaches 100.
    if (curStar < num * T || curStar >= endStar) return;
    addStar = SegmentStep();
    if (m_StarChest_Slider) {
        m_StarChest_Slider->SetValue(0);
        // A segment fills completely unless it is the last: with a target of 100 and an end of
        // 230, the fills from segment 0 on are 100, 100 and 30.
        int fill = endStar > (num + 1) * T ? T : endStar - num * T;
        engine::TweenValue(m_StarChest_Slider.Get(), static_cast<float>(fill),
                           static_cast<float>(AnimNum) * kStarInterval)
            .SetEase(engine::Ease::Linear);
    }
    ++num;
}
