/*
 * Scales the object by eased progress times the scale recorded on first enabling.
 */
#include "ui/EasyAnimation_Enlarge.h"

#include "engine/scene/GameObject.h"

namespace EasyAnimation {

void EasyAnimation_Enlarge::Easy_Animation_Awake() {
    rectSize = gameObject()->localScale();
}

bool EasyAnimation_Enlarge::PrimitiveOperation_UpDate(float time) {
    gameObject()->SetLocalScale(rectSize * ead.getProgress(time));
    return true;
}

void EasyAnimation_Enlarge::PrimitiveOperation_Start() {
    // The length is 1 because the base class passes progress, not seconds.
    ead = EaseAinmationDrive(1, 0, 1, easetype);
}

void EasyAnimation_Enlarge::Rese() {
    // Restores only the scale, leaving position and rotation alone.
    gameObject()->SetLocalScale(initScale);
}

} // namespace EasyAnimation
