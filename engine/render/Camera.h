#pragma once

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

// A perspective camera looking along its object's +z (x right, y up). Screen points are in
// canvas units (the space of pointer positions and widget positions): the 3D view fills the
// canvas, so its aspect is the canvas's.
class Camera : public Component {
public:
    Camera();

    // The first live camera of the current scene (of any scene when none is current), or null.
    static Camera* main();

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = Clamp(degrees, 1e-2f, 179.0f); }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    float aspect() const;

    // For the renderer: world to camera space (OpenGL convention, looking down -z) and the
    // projection to clip space.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // x, y in canvas units; z the distance in front of the camera along its view axis
    // (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The same mapping with the camera's placement and lens read once, for many points.
    struct ScreenProjection {
        Vec3 origin, right, up, forward;
        float tanHalf = 1, aspect = 1;
        Vec2 canvas;
        Vec3 operator()(Vec3 world) const;
    };
    ScreenProjection screenProjection() const;
    // The world point at canvas point (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The ray from the near plane through a canvas point, unit direction.
    Ray ScreenPointToRay(Vec2 screen) const;

    static void Reflect(Fields<Camera>& f);
    const char* TypeName() const override { return "Camera"; }

private:
    // The camera-space direction (z = 1) through a canvas point.
    Vec3 ViewDirection(Vec2 screen) const;

    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_{0.19f, 0.30f, 0.47f, 1};
};

} // namespace engine
