/*
 * A camera with a known pose and a 1080 x 1920 screen is used to check that world points, screen
 * points, rays and renderer matrices agree with each other. Screen points hold pixels in x and y,
 * counted from the bottom left, and the depth along the view in z. The main camera and main light
 * lookups are checked too. Screen size is device-wide state, which the fixture sets at the start
 * and puts back at the end.
 */
#include "engine/render/Camera.h"

#include "engine/device/Device.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        Device::SetScreenSize(1080, 1920);
        Scene::SetCurrent(&scene);
        camObj = scene.CreateObject("MainCamera");
        // Off the origin and turned about two axes, so a swapped axis or a missing translation
        // shows up in the results.
        camObj->SetPosition({1, 12, -9});
        camObj->SetRotation(Quat::Euler(50, 10, 0));
        cam = camObj->AddComponent<Camera>();
    }
    ~CameraTest() override { Device::SetScreenSize(1080, 1920); }

    Scene scene;
    GameObject* camObj;
    Camera* cam;
};

} // namespace

TEST_F(CameraTest, WorldScreenRoundTrip) {
    const Vec3 points[] = {{0, 0, 0}, {2.5f, 0.4f, 1}, {-3, 1, -2}, {0.3f, 5, 4}};
    for (Vec3 p : points) {
        Vec3 s = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        // The ray through the screen point passes through the world point.
        Ray ray = cam->ScreenPointToRay({s.x, s.y});
        Vec3 along = p - ray.origin;
        // Projects the offset onto the ray direction and expects the same offset back, which holds
        // only if the two are parallel and the direction has length 1.
        ExpectNear(ray.direction * Vec3::Dot(along, ray.direction), along);
    }
}

TEST_F(CameraTest, RayThroughTheCentreRunsAlongTheView) {
    Ray ray = cam->ScreenPointToRay({540, 960});
    Vec3 forward = camObj->rotation() * Vec3{0, 0, 1};
    ExpectNear(ray.direction, forward, 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(ray.origin, camObj->position() + forward * cam->nearClipPlane(), 1e-5f);
    Vec3 s = cam->WorldToScreenPoint(camObj->position() + forward * 7);
    ExpectNear(s, {540, 960, 7});
    // Screen corners are canvas corners; the top of the canvas is up the view.
    Vec3 top = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({540, 1920, 5}));
    ExpectNear(top, {540, 1920, 5});
    // A point near the top edge must give a ray that leans toward the camera's up axis; a flipped
    // y would make the product negative.
    EXPECT_GT(Vec3::Dot(cam->ScreenPointToRay({540, 1900}).direction, camObj->rotation() * Vec3{0, 1, 0}), 0);
}

TEST_F(CameraTest, WiderFieldOfViewPullsPointsTowardTheCentre) {
    camObj->SetPosition({0, 0, 0});
    camObj->SetRotation(Quat::Identity());
    Vec3 p{1, 1, 10};
    cam->SetFieldOfView(60);
    Vec3 narrow = cam->WorldToScreenPoint(p);
    cam->SetFieldOfView(68.96f);
    Vec3 wide = cam->WorldToScreenPoint(p);
    EXPECT_LT(wide.x - 540, narrow.x - 540);
    EXPECT_LT(wide.y - 960, narrow.y - 960);
    // At 60 degrees, half the canvas height spans tan(30) * depth.
    cam->SetFieldOfView(60);
    // At depth 10 the height is 10 * tan(30), about 5.77, which is the upper edge of the view and
    // so pixel 1920.
    Vec3 edge = cam->WorldToScreenPoint({0, std::tan(30 * kDeg2Rad) * 10, 10});
    EXPECT_NEAR(edge.y, 1920, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST_F(CameraTest, RendererMatricesAgreeWithScreenPoints) {
    Mat4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    Vec3 p{2, 0.5f, 3};
    Vec3 ndc = clip.MultiplyPoint(p);
    Vec3 s = cam->WorldToScreenPoint(p);
    // Normalized coordinates run from -1 to 1, so adding 1, halving and multiplying by the size
    // gives pixels: 0 becomes 540 across and 960 up.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Vec3 behind = camObj->position() - camObj->rotation() * Vec3{0, 0, 1} * 3;
    EXPECT_NEAR(cam->WorldToScreenPoint(behind).z, -3, 1e-4f);
    // A point beside the camera has depth 0, where a plain perspective divide would give infinity
    // or NaN; the result must stay finite.
    Vec3 inPlane = cam->WorldToScreenPoint(camObj->position() + camObj->rotation() * Vec3{1, 0, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, MainCameraIsTheFirstLiveOne) {
    GameObject* other = scene.CreateObject("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // Disabling the component and deactivating the object both take a camera out of the choice,
    // and with none left the result is null.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, LightShinesAlongItsObjectsForwardAxis) {
    GameObject* sun = scene.CreateObject("Sun");
    sun->SetRotation(Quat::Euler(90, 0, 0));
    auto* light = sun->AddComponent<Light>();
    EXPECT_EQ(Light::main(), light);
    // A pitch of 90 degrees turns the forward axis +Z to straight down.
    ExpectNear(light->direction(), {0, -1, 0}, 1e-5f);
}
