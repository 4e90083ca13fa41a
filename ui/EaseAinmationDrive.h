#pragma once

#include "engine/math/Math.h"
#include "ui/EaseAction.h"

namespace EasyAnimation {

// Maps time into a run to eased progress: time is clamped to [0, maxTime], scaled onto
// startNum..overNum and put through the curve.
class EaseAinmationDrive {
public:
    float maxTime = 0;
    float startNum = 0;
    float overNum = 0;
    engine::Vec3 startVector{};
    engine::Vec3 overVector{};
    EaseActionMethod easeType = EaseActionMethod::Linear;

    EaseAinmationDrive() = default;
    EaseAinmationDrive(float maxTime_, float startNum_, float overNum_, EaseActionMethod easeType_);
    EaseAinmationDrive(float maxTime_, engine::Vec3 startPos, engine::Vec3 overPos,
                       EaseActionMethod easeType_);

    float getProgress(float time) const;
};

} // namespace EasyAnimation
