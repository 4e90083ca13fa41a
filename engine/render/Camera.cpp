/*
 * Converts points and directions between world space and canvas units, using the owning object's
 * position and rotation, the lens fields and the current canvas size. Points reach the screen
 * through a ScreenProjection snapshot and come back through ViewDirection, whose z of 1 lets
 * callers scale by depth. The constructor adds the camera to the Instances list that main() reads.
 */
#include "engine/render/Camera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instances.h"
#include "engine/widgets/Canvas.h"

#include <cmath>

namespace engine {

Camera::Camera() {
    Instances<Camera>::Add(this);
}

Camera* Camera::main() {
    return Instances<Camera>::Main();
}

float Camera::aspect() const {
    Vec2 s = Canvas::size();
    return s.x / s.y;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Unit scale stands in for the object's own, so scaling the object does not stretch the view.
    Mat4 view = Mat4::TRS(gameObject()->position(), gameObject()->rotation(), Vec3::One()).Inverse();
    // The camera looks along +z; OpenGL's eye space looks down -z.
    for (int col = 0; col < 4; ++col)
        view.at(2, col) = -view.at(2, col);
    return view;
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return screenProjection()(world);
}

Camera::ScreenProjection Camera::screenProjection() const {
    Quat r = gameObject()->rotation();
    return {gameObject()->position(),
            r * Vec3{1, 0, 0},
            r * Vec3{0, 1, 0},
            r * Vec3{0, 0, 1},
            std::tan(fieldOfView_ * kDeg2Rad * 0.5f),
            aspect(),
            Canvas::size()};
}

// Behind the camera x and y come out mirrored, because depth is negative there; the returned z is
// the unclamped distance, so its sign tells the caller.
Vec3 Camera::ScreenProjection::operator()(Vec3 world) const {
    Vec3 v = world - origin;
    float x = Vec3::Dot(v, right);
    float y = Vec3::Dot(v, up);
    float z = Vec3::Dot(v, forward);
    // A point in the camera's own plane has no projection; keep it finite.
    float depth = std::fabs(z) < 1e-6f ? std::copysign(1e-6f, z) : z;
    float ndcX = x / (depth * tanHalf * aspect);
    float ndcY = y / (depth * tanHalf);
    return {(ndcX + 1) * 0.5f * canvas.x, (ndcY + 1) * 0.5f * canvas.y, z};
}

// Undoes the projection at depth 1: on an 800 x 600 canvas with a 60 degree field, (800, 300) is
// ndc (1, 0) and gives about (0.77, 0, 1).
Vec3 Camera::ViewDirection(Vec2 screen) const {
    Vec2 s = Canvas::size();
    float tanHalf = std::tan(fieldOfView_ * kDeg2Rad * 0.5f);
    float ndcX = screen.x / s.x * 2 - 1;
    float ndcY = screen.y / s.y * 2 - 1;
    return {ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 d = ViewDirection({screen.x, screen.y});
    return gameObject()->position() + gameObject()->rotation() * d * screen.z;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 d = gameObject()->rotation() * ViewDirection(screen);
    // d still has a depth of 1 along the view axis, so d * near_ ends exactly on the near plane,
    // also away from the centre.
    return Ray(gameObject()->position() + d * near_, d);
}

void Camera::Reflect(Fields<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView_)
        .Add("nearClipPlane", &Camera::near_)
        .Add("farClipPlane", &Camera::far_)
        .Add("backgroundColor", &Camera::background_);
}

} // namespace engine
