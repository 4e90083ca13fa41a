/*
 * Sums frame times and destroys the owner once they reach dieTime.
 */
#include "play/Cube_DieAnim.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

void Cube_DieAnim::Update() {
    time += engine::Time::deltaTime();
    if (time >= dieTime) engine::Destroy(gameObject());
}
