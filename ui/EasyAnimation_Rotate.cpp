/*
 * Turns the object by adding eased progress times a fixed increment to its starting Euler angles.
 */
#include "ui/EasyAnimation_Rotate.h"

#include "engine/scene/GameObject.h"

namespace EasyAnimation {

void EasyAnimation_Rotate::Easy_Animation_Awake() {
    lastRotation = initRotation.EulerAngles();
}

bool EasyAnimation_Rotate::PrimitiveOperation_UpDate(float time) {
    // Adding angles lets an increment of 720 make two full turns, and starting from lastRotation
    // keeps frames from accumulating.
    gameObject()->SetLocalEulerAngles(lastRotation + incrementRotate * ead.getProgress(time));
    return true;
}

void EasyAnimation_Rotate::PrimitiveOperation_Start() {
    ead = EaseAinmationDrive(1, 0, 1, easetype);
}

void EasyAnimation_Rotate::Rese() {
    gameObject()->SetLocalRotation(initRotation);
}

} // namespace EasyAnimation
