#pragma once

#include <array>
#include <chrono>

namespace engine {

// Where a drawn frame's time goes, pass by pass, for the frame probe. Off, it costs nothing;
// on, each pass is finished on the GPU before the next begins, so the shares are honest while
// the frame itself runs a little slower.
class PassClock {
public:
    enum Pass { Collect, Shadow, Lit, Present, Canvas, kPassCount };

    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Starts timing a frame's passes.
    void Start();
    // The time since the last mark (or the start) goes to `pass`.
    void Mark(Pass pass);
    void Reset() { seconds_ = {}; }
    // Summed over the frames since the last reset.
    const std::array<double, kPassCount>& seconds() const { return seconds_; }

private:
    bool enabled_ = false;
    std::chrono::steady_clock::time_point last_;
    std::array<double, kPassCount> seconds_{};
};

} // namespace engine
