/*
 * A run is driven from Update, which calls Step once per frame until the motion chosen by animtype
 * reports that it is done. initSrcData must come first, because the start poses and the speed
 * reset in StartPlay both read what it saved. Enabling places the element in its start pose, and
 * StartPlay begins the run without moving it. The step methods work on the live pose and change
 * the public speed fields as they accelerate, so those fields hold working values during a run.
 */
#include "ui/UIAnimation.h"

#include "engine/time/Time.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {
// The start pose of a fade sets alpha far above opaque, so the element holds fully visible for
// a while before it fades.
constexpr float kFadeStartAlpha = 255;
} // namespace

void UIAnimation::initSrcData() {
    // Only the first call records anything; a later one could take a pose from the middle of a run
    // for the rest pose.
    if (_initdata) return;
    _initdata = true;
    engine::GameObject* go = gameObject();
    recttransform = go->GetComponent<engine::RectTransform>();
    // Without a RectTransform the width and height stay 0, so the slides start at the rest
    // position itself.
    if (recttransform) {
        Vec2 size = recttransform->size();
        srcrectw = size.x;
        srcrecth = size.y;
    }
    Vec2 pos = Anchored();
    srcposx = pos.x;
    srcposy = pos.y;
    Vec3 scale = go->localScale();
    srcscalex = scale.x;
    srcscaley = scale.y;
    srcscalez = scale.z;
    Vec3 euler = go->localEulerAngles();
    srcrotatex = euler.x;
    srcrotatey = euler.y;
    srcrotatez = euler.z;
    // An Image is preferred over a Text. With neither, colorobj stays empty and a fade ends on its
    // first step.
    engine::Graphic* graphic = go->GetComponent<engine::Image>();
    if (!graphic) graphic = go->GetComponent<engine::Text>();
    colorobj = graphic;
    if (graphic) srccolor = graphic->color();
    // The steps change the public speeds, so StartPlay restores them from these copies. A speed
    // assigned from code after this point is overwritten by the next StartPlay.
    _mvoespeed = movespeed;
    _rotatespeed = rotatespeed;
    _alphspeed = alphspeed;
    _scalespeed = scalespeed;
    _bouncespeed = bouncespeed;
    _bouncestep = 0;
    SetEnabled(true);
}

void UIAnimation::OnEnable() {
    // Without autoPlay the element is put into its start pose here and no run is started by this
    // method.
    EnterStartPose();
    if (autoPlay) StartPlay();
}

void UIAnimation::SetAnimData(AnimationType t) {
    animtype = t;
    // Going through OnEnable means autoPlay also applies to a motion set from code.
    OnEnable();
}

void UIAnimation::StartPlay() {
    isplaydone = false;
    isstart = true;
    _bouncestep = 0;
    state = AnimationState::Play;
    movespeed = _mvoespeed;
    rotatespeed = _rotatespeed;
    alphspeed = _alphspeed;
    scalespeed = _scalespeed;
    bouncespeed = _bouncespeed;
}

void UIAnimation::EnterStartPose() {
    engine::GameObject* go = gameObject();
    switch (animtype) {
    case AnimationType::MoveLeftIn:
    case AnimationType::MoveX:
        // With rest x 100 and width 300 the element starts at -200, one full width to the left.
        startposx = srcposx - srcrectw;
        SetAnchored({startposx, srcposy});
        break;
    case AnimationType::MoveRightIn:
        startposx = srcposx + srcrectw;
        SetAnchored({startposx, srcposy});
        break;
    case AnimationType::MoveTopIn:
        startposy = srcposy + srcrecth;
        SetAnchored({srcposx, startposy});
        break;
    case AnimationType::MoveBottomIn:
        startposy = srcposy - srcrecth;
        SetAnchored({srcposx, startposy});
        break;
    case AnimationType::ZoomIn:
        go->SetLocalScale({0, 0, 0});
        break;
    case AnimationType::ZoomOut:
        go->SetLocalScale({srcscalex, srcscaley, srcscalez});
        break;
    case AnimationType::Bounce:
        // Only the counters are reset; the scale is left alone, so the first bounce grows from the
        // current one.
        bounceiter = 0;
        bounncstep = 0;
        break;
    case AnimationType::RotateZ:
        go->SetLocalEulerAngles({0, 0, 0});
        break;
    case AnimationType::Alpha:
        if (colorobj) {
            engine::Color c = colorobj->color();
            c.a = kFadeStartAlpha;
            colorobj->SetColor(c);
        }
        break;
    case AnimationType::RotatePPZ:
        go->SetLocalEulerAngles({0, 0, 0});
        rotateppzstep = 0;
        rotateppziter = 0;
        break;
    case AnimationType::RotateIn:
        if (swing) swing->SetActive(true);
        if (panel) panel->SetLocalEulerAngles({0, 0, -180});
        break;
    default:
        break;
    }
}

void UIAnimation::Update() {
    if (isstart) {
        if (Step()) {
            // The end pose stays for this frame; a looping element restarts on the next Update,
            // which clears the done flag again.
            isplaydone = true;
            isstart = false;
        }
    } else if (isloop) {
        // This branch also starts the first run of a looping element that has no autoPlay. The
        // pose is set first because StartPlay does not touch it.
        EnterStartPose();
        StartPlay();
    }
}

bool UIAnimation::Step() {
    switch (animtype) {
    case AnimationType::MoveLeftIn:
        // The second argument is the sign of travel along the axis: coming in from the left moves
        // towards larger x, coming in from the top towards smaller y.
        return StepSlide(true, 1);
    case AnimationType::MoveRightIn:
        return StepSlide(true, -1);
    case AnimationType::MoveTopIn:
        return StepSlide(false, -1);
    case AnimationType::MoveBottomIn:
        return StepSlide(false, 1);
    case AnimationType::ZoomIn:
        // Zooming in ends at scale 1 on all axes, not at the scale saved from the scene.
        return StepZoom(1, 1);
    case AnimationType::ZoomOut:
        return StepZoom(-1, 0);
    case AnimationType::Bounce:
        return StepBounce();
    case AnimationType::RotateZ:
        return StepRotateZ();
    case AnimationType::Alpha:
        return StepAlpha();
    case AnimationType::MoveX:
        return StepMoveX();
    case AnimationType::RotatePPZ:
        return StepRotatePPZ();
    case AnimationType::RotateIn:
        return StepRotateIn();
    default:
        return false;
    }
}

// Multiplying both the step and the arrival test by direction lets one test serve both ways. With
// rest x 100, width 300 and a steady speed of 50, a slide from the left goes from -200 to 100 in
// six frames.
bool UIAnimation::StepSlide(bool horizontal, float direction) {
    if (state == AnimationState::Play) {
        Vec2 pos = Anchored();
        // A reference into pos, so changes to axis are what SetAnchored writes below.
        float& axis = horizontal ? pos.x : pos.y;
        float rest = horizontal ? srcposx : srcposy;
        axis += direction * movespeed;
        movespeed += addspeed * Time::deltaTime();
        if ((axis - rest) * direction >= 0) {
            axis = rest;
            state = AnimationState::Ended;
        }
        SetAnchored(pos);
    }
    // The arrival frame falls through and takes the first settle step at once. The state therefore
    // reads Ended two frames before the run reports done.
    if (state != AnimationState::Ended) return false;
    return StepSettle(horizontal);
}

bool UIAnimation::StepSettle(bool horizontal) {
    // Two settle steps, a third of the speed past the rest value and back; with no overshoot
    // allowed each lands on the rest value at once, and the frame after the second reports done.
    if (_bouncestep >= 2) return true;
    Vec2 pos = Anchored();
    (horizontal ? pos.x : pos.y) = horizontal ? srcposx : srcposy;
    SetAnchored(pos);
    movespeed += addspeed * Time::deltaTime();
    ++_bouncestep;
    return false;
}

bool UIAnimation::StepZoom(float direction, float endScale) {
    Vec3 s = gameObject()->localScale() + Vec3::One() * (direction * scalespeed);
    scalespeed += scaleaddspeed * Time::deltaTime();
    // Only x is tested, then all axes get the end value. From 0 with a steady scalespeed of 0.25
    // this takes four frames; with speed and acceleration both 0 it never ends.
    if ((s.x - endScale) * direction >= 0) {
        s = Vec3::One() * endScale;
        state = AnimationState::Ended;
    }
    gameObject()->SetLocalScale(s);
    return state == AnimationState::Ended;
}

bool UIAnimation::StepBounce() {
    Vec3 s = gameObject()->localScale();
    if (bounncstep == 0) {
        s += Vec3::One() * bouncespeed;
        if (s.x >= bouncesize) {
            s = Vec3::One() * bouncesize;
            bounncstep = 1;
        }
    } else {
        s -= Vec3::One() * bouncespeed;
        if (s.x <= 1) {
            s = Vec3::One();
            bounncstep = 0;
            // A bounce counts once the scale is back at 1, so a bouncecount of 2 means up, down,
            // up, down. The speed is not reset between bounces, so acceleration carries over.
            ++bounceiter;
        }
    }
    bouncespeed += bounceaddspeed * Time::deltaTime();
    gameObject()->SetLocalScale(s);
    if (bounceiter >= bouncecount) state = AnimationState::Ended;
    return state == AnimationState::Ended;
}

bool UIAnimation::StepRotateZ() {
    Vec3 e = gameObject()->localEulerAngles();
    e.z += rotatespeed;
    // Tested before the angle is written, while the sum can still exceed 360. A steady speed of
    // 100 gives 100, 200, 300, then 400, which ends the turn at 0.
    if (e.z >= 360) {
        e = {0, 0, 0};
        state = AnimationState::Ended;
    }
    gameObject()->SetLocalEulerAngles(e);
    rotatespeed += rotateaddspeed * Time::deltaTime();
    return state == AnimationState::Ended;
}

bool UIAnimation::StepRotatePPZ() {
    // Works on the read-back angle, so a swing below zero reads as 360 minus the amplitude.
    Vec3 e = gameObject()->localEulerAngles();
    if (rotateppzstep == 0) {
        e.z += rotatespeed;
        if (e.z >= rotateangle) {
            e.z = rotateangle;
            rotateppzstep = 1;
        }
    } else {
        e.z -= rotatespeed;
        if (e.z <= 360 - rotateangle) {
            e.z = 360 - rotateangle;
            rotateppzstep = 0;
            ++rotateppziter;
        }
    }
    rotatespeed += rotateaddspeed * Time::deltaTime();
    if (rotateppziter < rotatecount) {
        gameObject()->SetLocalEulerAngles(e);
    } else {
        // The final frame writes zero rotation instead of the limit just reached, so the element
        // does not stay tilted.
        gameObject()->SetLocalEulerAngles({0, 0, 0});
        state = AnimationState::Ended;
    }
    return state == AnimationState::Ended;
}

bool UIAnimation::StepAlpha() {
    // With nothing to fade the run ends at once instead of staying unfinished.
    if (!colorobj) {
        state = AnimationState::Ended;
        return true;
    }
    engine::Color c = colorobj->color();
    // With alphspeed 0.5 and no acceleration the fade from 255 takes 510 frames, and alpha is
    // below 1 only in the last two.
    c.a -= alphspeed;
    alphspeed += alphaddspeed * Time::deltaTime();
    if (c.a <= 0) {
        c.a = 0;
        state = AnimationState::Ended;
    }
    colorobj->SetColor(c);
    return state == AnimationState::Ended;
}

bool UIAnimation::StepMoveX() {
    Vec2 pos = Anchored();
    pos.x += movespeed;
    // The sweep ends at the element's own width, not at its rest position.
    if (pos.x >= srcrectw) {
        pos.x = srcrectw;
        state = AnimationState::Ended;
    }
    SetAnchored(pos);
    movespeed += addspeed * Time::deltaTime();
    return state == AnimationState::Ended;
}

bool UIAnimation::StepRotateIn() {
    if (!panel) {
        state = AnimationState::Ended;
        return true;
    }
    Vec3 e = panel->localEulerAngles();
    // The start angle of -180 is read back as 180, so the panel counts down to 0; a steady speed
    // of 30 takes six frames. The test comes before the write because a negative angle would read
    // back as one near 360.
    e.z -= rotatespeed;
    if (e.z <= 0) {
        e = {0, 0, 0};
        if (swing) swing->SetActive(false);
        state = AnimationState::Ended;
    }
    panel->SetLocalEulerAngles(e);
    rotatespeed += rotateaddspeed * Time::deltaTime();
    return state == AnimationState::Ended;
}

// SetAnchored falls back in the same way, so the saved rest position and every later move use the
// same coordinates.
Vec2 UIAnimation::Anchored() const {
    if (recttransform) return recttransform->anchoredPosition();
    Vec3 p = gameObject()->localPosition();
    return {p.x, p.y};
}

void UIAnimation::SetAnchored(Vec2 p) {
    if (recttransform) {
        recttransform->SetAnchoredPosition(p);
        return;
    }
    Vec3 local = gameObject()->localPosition();
    // Depth is kept, since the motions change only x and y.
    gameObject()->SetLocalPosition({p.x, p.y, local.z});
}
