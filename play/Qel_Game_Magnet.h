#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

// The magnet prop over the field: it swoops in, pulls distractors to its two poles, and leaves.
class Qel_Game_Magnet : public engine::Component {
public:
    // The poles; child 0 of each is its pull effect.
    engine::Handle<engine::GameObject> m_Left_Pos_Tra;
    engine::Handle<engine::GameObject> m_Right_Pos_Tra;
    engine::Vec3 startPos;
    engine::Vec3 endPos;

    static void Reflect(engine::Fields<Qel_Game_Magnet>& f) {
        f.Add("m_Left_Pos_Tra", &Qel_Game_Magnet::m_Left_Pos_Tra)
            .Add("m_Right_Pos_Tra", &Qel_Game_Magnet::m_Right_Pos_Tra)
            .Add("startPos", &Qel_Game_Magnet::startPos)
            .Add("endPos", &Qel_Game_Magnet::endPos);
    }
    const char* TypeName() const override { return "Qel_Game_Magnet"; }

    // Runs the whole visit; the object destroys itself at its end.
    void Init();

protected:
    void OnEnable() override { Init(); }

private:
    engine::Task IInit();
    void ShowPulls(bool shown);
};
