#include "ui/EasyAnimationTemplateMethod.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace EasyAnimation {

namespace {
// Where a go-and-back run turns: just short of the end, so the turning frame is not taken for
// the end of the pass.
constexpr float kTurnMargin = 0.01f;
} // namespace

void EasyAnimationTemplateMethod::OnEnable() {
    engine::GameObject* go = gameObject();
    if (!isInit) {
        initPostion = go->localPosition();
        initRotation = go->localRotation();
        initScale = go->localScale();
        Easy_Animation_Awake();
        isInit = true;
    }
    if (isAutoPlay) {
        Rese();
        Play();
    }
}

void EasyAnimationTemplateMethod::OnDisable() {
    // A panel switched off mid-run is left in the run's final pose.
    Stop();
}

void EasyAnimationTemplateMethod::Play() {
    if (isPlaying || !gameObject()->activeInHierarchy()) return;
    play_start();
    if (gameObject()->activeInHierarchy()) loopTask_ = StartCoroutine(PlayLoop());
}

void EasyAnimationTemplateMethod::rPlay() {
    Rese();
    Play();
}

void EasyAnimationTemplateMethod::Stop() {
    if (!isPlaying) return;
    StopCoroutine(loopTask_);
    Finish();
}

void EasyAnimationTemplateMethod::play_start() {
    isPlaying = true;
    Call(start_Actions);
}

int EasyAnimationTemplateMethod::addListener(std::function<void()> e, PlayActionType type) {
    auto& list = type == PlayActionType::On_Start ? start_Actions : end_Actions;
    list.push_back({++lastListenerId_, std::move(e)});
    return lastListenerId_;
}

void EasyAnimationTemplateMethod::removeListener(int id, PlayActionType type) {
    auto& list = type == PlayActionType::On_Start ? start_Actions : end_Actions;
    std::erase_if(list, [id](const Listener& l) { return l.id == id; });
}

float EasyAnimationTemplateMethod::getPlayValue(float value, float max) const {
    return isReverse ? max - value : value;
}

bool EasyAnimationTemplateMethod::PrimitiveOperation_UpDate(float) {
    return false;
}

void EasyAnimationTemplateMethod::Rese() {
    engine::GameObject* go = gameObject();
    go->SetLocalPosition(initPostion);
    go->SetLocalRotation(initRotation);
    go->SetLocalScale(initScale);
}

engine::Task EasyAnimationTemplateMethod::PlayLoop() {
    for (;;) {
        BeginPass();
        bool going = Evaluate();
        while (going) {
            co_await engine::NextFrame{};
            going = AdvancePass();
        }
        co_await engine::NextFrame{};
        if (!isLoop) break;
    }
    Finish();
}

void EasyAnimationTemplateMethod::BeginPass() {
    Rese();
    PrimitiveOperation_Start();
    playSpeed = 1;
    animationNowTime = 0;
    PrimitiveOperation_UpDate(0);
}

bool EasyAnimationTemplateMethod::AdvancePass() {
    animationNowTime += engine::Time::deltaTime() * playSpeed;
    // The loop only runs while the object is active, so going back needs no activity test.
    if (isBack) {
        if (playSpeed > 0 && animationNowTime >= animationTime) {
            animationNowTime = animationTime - kTurnMargin;
            playSpeed = -1;
        }
        if (playSpeed == -1 && animationNowTime <= 0) {
            animationNowTime = 0;
            return false;
        }
    } else if (playSpeed <= 0) {
        playSpeed = 1;
    }
    if (animationNowTime >= animationTime) return false;
    return Evaluate();
}

bool EasyAnimationTemplateMethod::Evaluate() {
    // A pass of no length is over as soon as it starts.
    float p = animationTime > 0 ? animationNowTime / animationTime : 1;
    return PrimitiveOperation_UpDate(getPlayValue(p, 1));
}

void EasyAnimationTemplateMethod::Finish() {
    // The pose a run ends in: where it was heading, or for a go-and-back run where it began.
    float f = isBack ? (isReverse ? 1.0f : 0.0f) : (isReverse ? 0.0f : 1.0f);
    PrimitiveOperation_UpDate(f);
    animationNowTime = f * animationTime;
    isPlaying = false;
    loopTask_ = 0;
    Call(end_Actions);
}

void EasyAnimationTemplateMethod::Call(const std::vector<Listener>& list) {
    // A callback may add or remove listeners; this call runs the ones present when it began.
    auto snapshot = list;
    for (auto& l : snapshot)
        if (l.action) l.action();
}

} // namespace EasyAnimation
