#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace engine {
class Graphic;
class RectTransform;
} // namespace engine

// The motion a UIAnimation plays. Forward, Gravity, RotateY and Bubble (and None) have no
// motion: they start and never finish.
enum class AnimationType {
    None,
    MoveLeftIn,
    MoveRightIn,
    MoveTopIn,
    MoveBottomIn,
    ZoomIn,
    ZoomOut,
    Bounce,
    RotateZ,
    Forward,
    Alpha,
    Gravity,
    RotateY,
    MoveX,
    RotatePPZ,
    Bubble,
    RotateIn,
};

// Bounce is part of the numbering but no run enters it.
enum class AnimationState { Start, Play, Bounce, Ended };

// A small frame-driven animation of a screen element. Speeds are added once per frame (the
// element moves the same distance per frame whatever the frame rate); accelerations are per
// second and change the speeds after each frame's step. The element's rest pose is taken once,
// when the component wakes; every start first restores the speeds set in the scene.
class UIAnimation : public engine::Component {
public:
    AnimationType animtype = AnimationType::MoveLeftIn;
    float movespeed = 50;
    float addspeed = 0;
    float rotateangle = 0;
    int rotatecount = 0;
    float rotatespeed = 0;
    float rotateaddspeed = 0;
    float bouncesize = 0;
    int bouncecount = 0;
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::GameObject> swing;
    float alphspeed = 0;
    float alphaddspeed = 0;
    float scalespeed = 0;
    float scaleaddspeed = 0;
    float bouncespeed = 0;
    float bounceaddspeed = 0;
    bool isloop = false;
    bool isgoandback = false;
    bool autoPlay = false;

    static void Reflect(engine::Fields<UIAnimation>& f) {
        f.Add("animtype", &UIAnimation::animtype)
            .Add("movespeed", &UIAnimation::movespeed)
            .Add("addspeed", &UIAnimation::addspeed)
            .Add("rotateangle", &UIAnimation::rotateangle)
            .Add("rotatecount", &UIAnimation::rotatecount)
            .Add("rotatespeed", &UIAnimation::rotatespeed)
            .Add("rotateaddspeed", &UIAnimation::rotateaddspeed)
            .Add("bouncesize", &UIAnimation::bouncesize)
            .Add("bouncecount", &UIAnimation::bouncecount)
            .Add("panel", &UIAnimation::panel)
            .Add("swing", &UIAnimation::swing)
            .Add("alphspeed", &UIAnimation::alphspeed)
            .Add("alphaddspeed", &UIAnimation::alphaddspeed)
            .Add("scalespeed", &UIAnimation::scalespeed)
            .Add("scaleaddspeed", &UIAnimation::scaleaddspeed)
            .Add("bouncespeed", &UIAnimation::bouncespeed)
            .Add("bounceaddspeed", &UIAnimation::bounceaddspeed)
            .Add("isloop", &UIAnimation::isloop)
            .Add("isgoandback", &UIAnimation::isgoandback)
            .Add("autoPlay", &UIAnimation::autoPlay);
    }

    void initSrcData();
    // Starts a run from the current pose.
    void StartPlay();
    // Switches the motion and puts the element into its start pose, as enabling does.
    void SetAnimData(AnimationType t);
    bool GetAnimIsDone() const { return isplaydone; }
    AnimationState animationState() const { return state; }

protected:
    void Awake() override { initSrcData(); }
    void OnEnable() override;
    void Update() override;

private:
    void EnterStartPose();
    // One frame of the run; true once the run is done.
    bool Step();
    bool StepSlide(bool horizontal, float direction);
    bool StepSettle(bool horizontal);
    bool StepZoom(float direction, float endScale);
    bool StepBounce();
    bool StepRotateZ();
    bool StepRotatePPZ();
    bool StepAlpha();
    bool StepMoveX();
    bool StepRotateIn();
    engine::Vec2 Anchored() const;
    void SetAnchored(engine::Vec2 p);
    void SetUniformScale(float s);

    int rotateppzstep = 0;
    int rotateppziter = 0;
    int bounncstep = 0;
    int bounceiter = 0;
    engine::Handle<engine::Graphic> colorobj;
    bool isplaydone = false;
    bool isstart = false;
    AnimationState state = AnimationState::Start;
    float srcposx = 0, srcposy = 0;
    float startposx = 0, startposy = 0;
    float srcrectw = 0, srcrecth = 0;
    float srcscalex = 1, srcscaley = 1, srcscalez = 1;
    float srcrotatex = 0, srcrotatey = 0, srcrotatez = 0;
    float _mvoespeed = 0, _rotatespeed = 0, _alphspeed = 0, _scalespeed = 0, _bouncespeed = 0;
    int _bouncestep = 0;
    bool _initdata = false;
    engine::Color srccolor{};
    engine::Handle<engine::RectTransform> recttransform;
};
