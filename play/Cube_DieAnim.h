#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

// Removes its own object a set time after it appears (short-lived effects).
class Cube_DieAnim : public engine::Component {
public:
    float dieTime = 0.5f;

    static void Reflect(engine::Fields<Cube_DieAnim>& f) { f.Add("dieTime", &Cube_DieAnim::dieTime); }
    const char* TypeName() const override { return "Cube_DieAnim"; }

protected:
    void Update() override;

private:
    float time = 0;
};
