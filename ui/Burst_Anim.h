#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

// A burst of pieces each time the object is shown: every child flies out from the centre to
// where it is laid out, growing from nothing.
class Burst_Anim : public engine::Component {
public:
    float time = 0.6f;

    static void Reflect(engine::Fields<Burst_Anim>& f) { f.Add("time", &Burst_Anim::time); }
    const char* TypeName() const override { return "Burst_Anim"; }

protected:
    void OnEnable() override;

private:
    std::vector<engine::Vec3> restPositions_;
};
