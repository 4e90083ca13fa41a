/*
 * Splits a variable frame time into whole fixed steps followed by one variable update, and carries
 * the remainder over to the next frame.
 */
#include "engine/time/FrameLoop.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

void FrameLoop::Tick(float unscaledDt) {
    Scene::SetCurrent(&scene_);
    Time::BeginFrame(unscaledDt);

    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The tolerance accepts a remainder that rounding left just under a step. A 0.05 s frame runs
    // two steps and keeps about 0.01.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        Time::SetInFixedStep(true);
        scene_.FixedUpdatePass();
        for (auto& h : fixedHooks_)
            h(Time::kFixedDeltaTime);
        Time::SetInFixedStep(false);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0; // do not spiral after a stall

    for (auto& h : preUpdateHooks_)
        h();
    scene_.UpdatePass();
    scene_.ResumeTasksPass();
    for (auto& h : frameHooks_)
        h(Time::deltaTime());
    scene_.FlushDestroyed();
}

} // namespace engine
