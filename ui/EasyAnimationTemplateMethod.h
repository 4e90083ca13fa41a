#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "ui/EaseAinmationDrive.h"

#include <functional>
#include <vector>

namespace EasyAnimation {

// Which callback list a listener joins.
enum class PlayActionType { On_Start, On_End };

// The timing of an eased panel animation: one pass over animationTime (or there and back),
// optionally looping, forwards or reversed, with start and end callbacks. Subclasses say what a
// progress value looks like. isReverse is read every frame, so a close begun while the open is
// still running mirrors the rest of the run and ends in the closed pose.
class EasyAnimationTemplateMethod : public engine::Component {
public:
    bool isAutoPlay = false;
    bool isReverse = false;
    bool isBack = false;
    bool isLoop = false;
    EaseActionMethod easetype = EaseActionMethod::InOutBack;
    float animationTime = 0.5f;
    float animationNowTime = 0;
    EaseAinmationDrive ead;
    engine::Vec3 initPostion{};
    engine::Quat initRotation{};
    engine::Vec3 initScale{1, 1, 1};
    float playSpeed = 1;
    bool isInit = false;
    bool isPlaying = false;

    // Starts a run unless one is under way or the object is inactive.
    void Play();
    // Back to the rest pose, then Play.
    void rPlay();
    // Ends a run under way at once, in its final pose, with its end callbacks.
    void Stop();
    // Returns an id that removeListener takes.
    int addListener(std::function<void()> e, PlayActionType type);
    void removeListener(int id, PlayActionType type);
    float getPlayValue(float value, float max) const;
    void play_start();
    bool isPlay() const { return true; }

    static void Reflect(engine::Fields<EasyAnimationTemplateMethod>& f) {
        f.Add("isAutoPlay", &EasyAnimationTemplateMethod::isAutoPlay)
            .Add("isReverse", &EasyAnimationTemplateMethod::isReverse)
            .Add("isBack", &EasyAnimationTemplateMethod::isBack)
            .Add("isLoop", &EasyAnimationTemplateMethod::isLoop)
            .Add("easetype", &EasyAnimationTemplateMethod::easetype)
            .Add("animationTime", &EasyAnimationTemplateMethod::animationTime);
    }

protected:
    // Once, after the rest pose has been taken.
    virtual void Easy_Animation_Awake() {}
    // Shows progress `time` in [0, 1]; false ends the run.
    virtual bool PrimitiveOperation_UpDate(float time);
    // Prepares a pass.
    virtual void PrimitiveOperation_Start() {}
    // Puts the rest pose back.
    virtual void Rese();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Listener {
        int id;
        std::function<void()> action;
    };

    engine::Task PlayLoop();
    void BeginPass();
    // One later frame of a pass; false when the pass has reached its end.
    bool AdvancePass();
    bool Evaluate();
    void Finish();
    static void Call(const std::vector<Listener>& list);

    std::vector<Listener> start_Actions;
    std::vector<Listener> end_Actions;
    int lastListenerId_ = 0;
    unsigned loopTask_ = 0;
};

} // namespace EasyAnimation
