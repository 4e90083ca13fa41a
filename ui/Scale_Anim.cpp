/*
 * Update moves one scale value by time, and Apply writes it to all three axes.
 */
#include "ui/Scale_Anim.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void Scale_Anim::Init() {
    isAnim = false;
    curScale = startScale;
    state = startScale <= endScale ? 0 : 1;
    Apply();
    isAnim = true;
}

void Scale_Anim::Update() {
    if (!isAnim) return;
    float step = scaleSpeed * engine::Time::deltaTime();
    curScale += state == 0 ? -step : step;
    // The bound passed picks the direction, so a value still outside keeps heading back: between 1
    // and 1.2, 0.98 sets state 1 and 1.21 sets state 0.
    if (startScale <= endScale) {
        if (curScale >= endScale || curScale <= startScale) state = curScale <= startScale ? 1 : 0;
    } else {
        if (curScale <= endScale || curScale >= startScale) state = curScale < startScale ? 1 : 0;
    }
    Apply();
}

void Scale_Anim::Apply() {
    gameObject()->SetLocalScale({curScale, curScale, curScale});
}
