/*
 * Blends the picture's alpha between two set values by eased progress, with all writes going
 * through SetAlpha.
 */
#include "ui/EasyAnimation_Fade.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Image.h"

namespace EasyAnimation {

void EasyAnimation_Fade::Easy_Animation_Awake() {
    image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    // Applied at once, so the picture has its starting alpha even before a run.
    SetAlpha(startAlpha);
    isImage = true;
}

bool EasyAnimation_Fade::PrimitiveOperation_UpDate(float time) {
    if (!isImage) return false;
    // From 0.2 to 1, an eased progress of 0.5 gives an alpha of 0.6.
    SetAlpha(startAlpha + ead.getProgress(time) * (endAlpha - startAlpha));
    return true;
}

void EasyAnimation_Fade::PrimitiveOperation_Start() {
    ead = EaseAinmationDrive(1, 0, 1, easetype);
}

void EasyAnimation_Fade::Rese() {
    if (isImage) SetAlpha(startAlpha);
}

void EasyAnimation_Fade::SetAlpha(float a) {
    // The picture component can be removed at run time; its handle then reads null.
    if (!image) return;
    // The colour is read back first so that only its alpha changes.
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

} // namespace EasyAnimation
