/*
 * Holds a run's length, number range and curve, and works out eased progress from them on request
 * without keeping any running time.
 */
#include "ui/EaseAinmationDrive.h"

namespace EasyAnimation {

// The vectors repeat the two numbers on all three axes; getProgress reads only the numbers.
EaseAinmationDrive::EaseAinmationDrive(float maxTime_, float startNum_, float overNum_,
                                       EaseActionMethod easeType_)
    : maxTime(maxTime_), startNum(startNum_), overNum(overNum_), startVector(engine::Vec3::One() * startNum_),
      overVector(engine::Vec3::One() * overNum_), easeType(easeType_) {}

EaseAinmationDrive::EaseAinmationDrive(float maxTime_, engine::Vec3 startPos, engine::Vec3 overPos,
                                       EaseActionMethod easeType_)
    : maxTime(maxTime_), startVector(startPos), overVector(overPos), easeType(easeType_) {}

float EaseAinmationDrive::getProgress(float time) const {
    // A drive of no length stands at its end.
    float share = maxTime > 0 ? engine::Clamp(time, 0, maxTime) / maxTime : 1;
    // The range feeds the curve rather than scaling its result: with maxTime 2 and range 0 to 1,
    // time 0.5 gives x = 0.25, which is then eased.
    float x = startNum + share * (overNum - startNum);
    return EaseAction::GetEaseAction(easeType, x);
}

} // namespace EasyAnimation
