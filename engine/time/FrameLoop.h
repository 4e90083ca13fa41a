#pragma once

#include <functional>
#include <vector>

namespace engine {

class Scene;

// Runs one frame in the fixed order: fixed steps (each FixedUpdate then the step hooks, e.g.
// physics), pre-update hooks (pointer events of the widgets), Update, sequences, frame hooks
// (tweens), end-of-frame destruction. Input is fed before Tick and rendering happens after it.
class FrameLoop {
public:
    static constexpr int kMaxFixedStepsPerFrame = 10;

    explicit FrameLoop(Scene& scene);

    void AddFixedStepHook(std::function<void(float)> hook) { fixedHooks_.push_back(std::move(hook)); }
    void AddPreUpdateHook(std::function<void()> hook) { preUpdateHooks_.push_back(std::move(hook)); }
    void AddFrameHook(std::function<void(float)> hook) { frameHooks_.push_back(std::move(hook)); }
    void Tick(float unscaledDt);
    Scene& scene() { return scene_; }

private:
    Scene& scene_;
    double fixedAccumulator_ = 0;
    std::vector<std::function<void(float)>> fixedHooks_;
    std::vector<std::function<void()>> preUpdateHooks_;
    std::vector<std::function<void(float)>> frameHooks_;
};

} // namespace engine
