/*
 * Keeps one program-wide clock in static members without locking; BeginFrame moves it on and the
 * getters read it.
 */
#pragma once

namespace engine {

// The frame clock. Scaled time stops at time scale 0; the unscaled clock always runs.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Code called from both kinds of update can use this alone: 0.02 inside a fixed step, the
    // scaled frame time elsewhere.
    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // A negative scale becomes 0, so it cannot run scaled time backwards.
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // Called by the frame loop.
    static void BeginFrame(float unscaledDt);
    static void SetInFixedStep(bool v) { inFixedStep_ = v; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    // A float total would start to swallow small frame times as it grows.
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

} // namespace engine
