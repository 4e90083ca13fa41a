#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace engine {
class Graphic;
}

// A guide finger drawing a drag stroke, over and over: the finger presses where the object
// stands, slides `length` canvas units sideways (to the right, or to the left when negative)
// with a trail growing behind it, lifts and fades, and after a rest draws the stroke again.
class DragGuide_Anim : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_Finger_Obj;
    engine::Handle<engine::GameObject> m_Trail_Obj;
    float length = 360;
    float strokeTime = 1.1f;
    float restTime = 0.6f;

    static void Reflect(engine::Fields<DragGuide_Anim>& f) {
        f.Add("m_Finger_Obj", &DragGuide_Anim::m_Finger_Obj)
            .Add("m_Trail_Obj", &DragGuide_Anim::m_Trail_Obj)
            .Add("length", &DragGuide_Anim::length)
            .Add("strokeTime", &DragGuide_Anim::strokeTime)
            .Add("restTime", &DragGuide_Anim::restTime);
    }
    const char* TypeName() const override { return "DragGuide_Anim"; }

    // The stroke from the start again, `strokeLength` long.
    void Play(float strokeLength);
    // How far along its stroke the finger is, 0 at the press and 1 at the end.
    float progress() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float elapsed_ = 0;
    bool placed_ = false;
    engine::Vec3 fingerStart_;
    float trailStart_ = 0; // where the trail's round end is centred, under the fingertip
    std::vector<engine::Graphic*> graphics_;
};
