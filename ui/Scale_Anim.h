#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

// A pulse of uniform scale between startScale and endScale, restarted from startScale each time
// the object is enabled. It first steps away from endScale; the bound test turns it at once.
class Scale_Anim : public engine::Component {
public:
    float startScale = 1;
    float endScale = 1.2f;
    float scaleSpeed = 1; // scale units per second
    float curScale = 1;
    bool isAnim = false;
    int state = 0; // 0 shrinking, 1 growing

    static void Reflect(engine::Fields<Scale_Anim>& f) {
        f.Add("startScale", &Scale_Anim::startScale)
            .Add("endScale", &Scale_Anim::endScale)
            .Add("scaleSpeed", &Scale_Anim::scaleSpeed);
    }

    void Init();

protected:
    void OnEnable() override { Init(); }
    void Update() override;

private:
    void Apply();
};
