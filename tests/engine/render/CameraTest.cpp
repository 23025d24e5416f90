/*
 * Checks how a camera maps between screen pixels and world units, and which camera counts as the
 * main one. The tests put a camera on a new object, set the resolution, the camera's position or
 * its size, and compare the mapped points with numbers worked out by hand. Screen x and y are
 * pixels from the bottom left, and screen z is the distance ahead of the camera. The resolution is
 * shared state that the mapping follows from call to call, so it has to be set before a point is
 * asked for.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/system/Screen.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
  protected:
    // gtest builds a new fixture for each test, so each has a Player of its own.
    // MainIsTheDeepestEnabledCamera expects no camera at its start and
    // OrthographicSizeSetsTheScale sets no resolution, so both count on nothing being left over
    // from the test before.
    Player player;
};

TEST_F(CameraTest, ScreenAndWorldAtCornersAndCentre) {
    struct Case {
        int width, height;
        Vector2 cameraAt;
        Vector2 screen;
        Vector2 world;
    };
    // At 1920×1080 the view is 10.8 units high, so a pixel is 10.8 / 1080 = 0.01 units. With the
    // camera at (2, -1), pixel (1920, 0) lies 960 right of the middle and 540 below it: x 2 + 9.6
    // = 11.6, y -1 - 5.4 = -6.4. At 1024×768 the height stays and half the width becomes 512 ×
    // 10.8 / 768 = 7.2.
    const Case cases[] = {
        {1920, 1080, {0, 0}, {0, 0}, {-9.6f, -5.4f}}, {1920, 1080, {0, 0}, {1920, 1080}, {9.6f, 5.4f}},
        {1920, 1080, {0, 0}, {960, 540}, {0, 0}},     {1920, 1080, {0, 0}, {0, 1080}, {-9.6f, 5.4f}},
        {1920, 1080, {2, -1}, {960, 540}, {2, -1}},   {1920, 1080, {2, -1}, {1920, 0}, {11.6f, -6.4f}},
        {1024, 768, {0, 0}, {0, 0}, {-7.2f, -5.4f}},  {1024, 768, {0, 0}, {1024, 768}, {7.2f, 5.4f}},
        {1024, 768, {0, 0}, {512, 384}, {0, 0}},      {1024, 768, {1, 1}, {1024, 0}, {8.2f, -4.4f}},
    };
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        camera->transform()->SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
        Vector3 w = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.width << " " << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.width << " " << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(w.z, 0) << "10 in front of the camera at z -10";
        // The way back starts from the expected world point, not from w, so an error in one
        // direction cannot cancel one in the other. These tolerances are in pixels, not world
        // units.
        Vector3 s = camera->WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_FLOAT_EQ(s.z, 10);
    }
}

TEST_F(CameraTest, ScreenZIsTheDistanceInFrontOfTheCamera) {
    struct Case {
        bool withCamera;  // false: the default view, at the origin
        float cameraZ;
        float screenZ;
        float worldZ;
    };
    // World z is the camera's z plus the screen z: -10 + 3 = -7. The default view sits at z 0, so
    // there 4 stays 4.
    const Case cases[] = {
        {true, -10, 0, -10}, {true, -10, 10, 0}, {true, -10, 3, -7},
        {true, 5, 2, 7},     {false, 0, 0, 0},   {false, 0, 4, 4},
    };
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    for (const Case& c : cases) {
        camera->transform()->SetPosition({2, -1, c.cameraZ});
        const Camera* view = c.withCamera ? camera : nullptr;
        const Vector3 screen{300, 700, c.screenZ};
        Vector3 w = Camera::ScreenToWorld(view, screen);
        EXPECT_FLOAT_EQ(w.z, c.worldZ) << c.cameraZ << " " << c.screenZ;
        Vector3 back = Camera::WorldToScreen(view, w);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_FLOAT_EQ(back.z, screen.z) << "the way back gives the same distance";
    }
}

TEST_F(CameraTest, ClampToViewKeepsAPointOnTheCurrentScreen) {
    struct Case {
        int width, height;
        Vector3 world;
        Vector3 clamped;
    };
    // The camera at (2, -1): 1920×1080 shows x -7.6 … 11.6 and y -6.4 … 4.4; 1024×768 x -5.2 … 9.2.
    const Case cases[] = {
        {1920, 1080, {3, 1, 4}, {3, 1, 4}},
        {1920, 1080, {50, 1, 4}, {11.6f, 1, 4}},
        {1920, 1080, {-50, -50, 0}, {-7.6f, -6.4f, 0}},
        {1920, 1080, {0, 40, -3}, {0, 4.4f, -3}},
        {1024, 768, {11, 0, 0}, {9.2f, 0, 0}},
        {1024, 768, {-6, 5, 0}, {-5.2f, 4.4f, 0}},
    };
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({2, -1, -10});
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        // x and y are clamped separately and z passes through. At 1024×768 the left edge is 2 -
        // 7.2 = -5.2 and the top -1 + 5.4 = 4.4, so (-6, 5, 0) becomes (-5.2, 4.4, 0).
        Vector3 p = Camera::ClampToView(camera, c.world);
        EXPECT_NEAR(p.x, c.clamped.x, 1e-4f) << c.width << " " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(p.y, c.clamped.y, 1e-4f) << c.width << " " << c.world.x << "," << c.world.y;
        EXPECT_FLOAT_EQ(p.z, c.clamped.z);
    }
}

TEST_F(CameraTest, FitWidthKeepsTheAreaWholeOnEveryShape) {
    struct Case {
        int width, height;
        float viewSize;  // half the height shown
        float left;      // the world x at the screen's left edge
    };
    // 19.2 × 10.8 world units wanted: narrower than 16:9 the view grows taller, wider it shows more at the
    // sides.
    const Case cases[] = {
        {1920, 1080, 5.4f, -9.6f}, {1024, 768, 7.2f, -9.6f},   {768, 1024, 12.8f, -9.6f},
        {2400, 1080, 5.4f, -12.f}, {2560, 1080, 5.4f, -12.8f}, {1280, 720, 5.4f, -9.6f},
    };
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Set once, before the resolutions change, so the view has to follow the screen. Half the
    // height is the larger of 5.4 and 9.6 × height / width: 1024×768 gives 7.2, while 2400×1080
    // gives 4.32, so 5.4 stays and the left edge is -5.4 × 2400 / 1080 = -12.
    camera->fitWidth = 19.2f;
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(camera->viewSize(), c.viewSize, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0, 0}).x, c.left, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->ScreenToWorldPoint({0, 0, 0}).y, -c.viewSize, 1e-4f)
            << c.width << "x" << c.height;
        EXPECT_NEAR(Camera::ClampToView(camera, {-30, 30, 0}).x, c.left, 1e-4f) << "the relay clamp follows";
    }
    // Zero turns the width fit off: the same 1024×768 screen gave 7.2 in the loop.
    camera->fitWidth = 0;
    Screen::SetResolution(1024, 768);
    EXPECT_FLOAT_EQ(camera->viewSize(), 5.4f) << "without it only the height is kept";
}

TEST_F(CameraTest, MainIsTheDeepestEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = GameObject::Create("A")->AddComponent<Camera>();
    Camera* b = GameObject::Create("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);  // a tie goes to the first enabled
    b->depth = 1;
    EXPECT_EQ(Camera::main(), b);
    // A camera drops out either way: b through its inactive object, a through its own disabled
    // component. With both gone the answer is null, not a disabled camera.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrthographicSizeSetsTheScale) {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // This is half the height shown, so the top edge is at 2.7 and a pixel is 5.4 / 1080 = 0.005
    // units. Both numbers need a screen that starts out 1080 high.
    camera->orthographicSize = 2.7f;
    EXPECT_NEAR(camera->ScreenToWorldPoint({1920, 1080, 0}).y, 2.7f, 1e-5f);
    EXPECT_NEAR(camera->worldUnitsPerPixel(), 5.4f / 1080, 1e-7f);
}

}  // namespace
}  // namespace engine
