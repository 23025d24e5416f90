// The screen-position tweens put an object under a point of the screen, as the gold throw sends a coin
// from the finger to the counter: the UI kind converts through its camera at the interpolated distance in
// front of it, the world kind through the main camera onto the plane z = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "game/foundation/TweenCurveScreenPositionUI.h"
#include "game/foundation/TweenCurveScreenPositionWorld.h"

namespace {
using engine::Camera;
using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kFinger{300, 200, 0};
constexpr Vector3 kCounter{1700, 1000, 0};

class TweenCurveScreenPositionTest : public testing::Test {
  protected:
    static Camera* CameraAt(Vector3 p, float size) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(p);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    // Runs the tween to its end, one frame at a time, counting the stops.
    int RunToEnd(game::TweenCurve* tween) {
        // The callback refers to this local counter, so it is good only until the return; each
        // call installs a new one before the tween can stop again.
        int stops = 0;
        tween->SetStopCallback([&stops] { ++stops; });
        // The limit of 120 frames is two seconds. It keeps a tween that never ends from hanging
        // the test, and the caller then sees a stop count of 0.
        for (int i = 0; i < 120 && tween->isPlay(); ++i) player.Step();
        return stops;
    }

    // Has to come first: members are initialised in order, and the ones below create objects that
    // need a running player.
    engine::Player player;
    // The two cameras differ in position and size, so one screen point gives two distinct world
    // points and a conversion through the wrong camera is noticed.
    Camera* mainCamera = CameraAt({3, -2, -10}, 5.4f);
    Camera* uiCamera = CameraAt({40, 30, -5}, 10.f);
    GameObject* coin = GameObject::Create("Coin");
};

TEST_F(TweenCurveScreenPositionTest, TheUIKindFliesACoinFromTheFingerToTheCounterThroughItsCamera) {
    auto* tween = GameObject::Create("Throw")->AddComponent<game::TweenCurveScreenPositionUI>();
    tween->animationCurve = engine::AnimationCurve::DefaultRamp();
    // At double speed a frame of 1/60 s covers 1/30 of the curve, so after one frame x should be
    // 300 + 1400 / 30, about 346.7.
    tween->curveSpeed = 2;
    tween->SetCamera(uiCamera);
    tween->SetTarget(coin);
    tween->From = {kFinger.x, kFinger.y, 2};
    // The z here is a distance and not a world coordinate: 6 in front of the camera at z -5 ends
    // at world z 1.
    tween->To = {kCounter.x, kCounter.y, 6};
    tween->Play(true);

    player.Step();
    Vector3 under = uiCamera->WorldToScreenPoint(coin->transform()->position());
    EXPECT_NEAR(under.x, kFinger.x + (kCounter.x - kFinger.x) / 30, 0.01f) << "under the path after a frame";
    EXPECT_EQ(RunToEnd(tween), 1);
    EXPECT_FALSE(tween->isPlay());
    Vector3 end = coin->transform()->position();
    under = uiCamera->WorldToScreenPoint(end);
    EXPECT_NEAR(under.x, kCounter.x, 0.01f);
    EXPECT_NEAR(under.y, kCounter.y, 0.01f);
    EXPECT_FLOAT_EQ(end.z, 1) << "the interpolated distance in front of the camera at z -5";
    // Looks at the same world point through the other camera. It must land over 100 pixels away,
    // or the check above could pass with either camera.
    Vector3 elsewhere = mainCamera->WorldToScreenPoint(end);
    EXPECT_GT(std::abs(elsewhere.x - kCounter.x), 100) << "the main camera is not the one converting";
}

TEST_F(TweenCurveScreenPositionTest, TheWorldKindPlacesTheObjectUnderTheFingerThroughTheMainCamera) {
    auto* tween = GameObject::Create("Follow")->AddComponent<game::TweenCurveScreenPositionWorld>();
    tween->SetCamera(uiCamera, mainCamera);
    tween->SetTarget(coin);
    tween->From = kCounter;
    // The screen z of 55 is there to be ignored; used as a distance it would move the object off
    // the plane.
    tween->To = {kFinger.x, kFinger.y, 55};
    tween->Play(true);
    EXPECT_EQ(RunToEnd(tween), 1);
    Vector3 end = coin->transform()->position();
    Vector3 under = mainCamera->WorldToScreenPoint(end);
    EXPECT_NEAR(under.x, kFinger.x, 0.01f);
    EXPECT_NEAR(under.y, kFinger.y, 0.01f);
    EXPECT_FLOAT_EQ(end.z, 0) << "on the plane z = 0, whatever the screen z";
}

TEST_F(TweenCurveScreenPositionTest, RollbackKeepsTheTargetWhereItIsAndItCanFlyAgain) {
    auto* tween = GameObject::Create("Throw")->AddComponent<game::TweenCurveScreenPositionUI>();
    // Every stop now asks for a return to the origin, including the one at the natural end of the
    // tween.
    tween->rollbackOrigin = true;
    tween->SetCamera(uiCamera);
    tween->SetTarget(coin);
    tween->To = kCounter;
    tween->Play(true);
    RunToEnd(tween);
    const Vector3 end = coin->transform()->position();
    EXPECT_NEAR(uiCamera->WorldToScreenPoint(end).x, kCounter.x, 0.01f) << "not moved back";
    EXPECT_EQ(tween->target.get(), coin);
    // For this kind the origin is the target object and not a saved position, so a rollback sets
    // the same target again and moves nothing.
    EXPECT_EQ(tween->origin.get(), coin);
    // Moves the coin away, so that the second flight has to bring it back to the same end point
    // for the last check to hold.
    coin->transform()->SetPosition({0, 0, 0});
    tween->Play(true);
    RunToEnd(tween);
    EXPECT_EQ(coin->transform()->position(), end);
}

TEST_F(TweenCurveScreenPositionTest, WithoutACameraNothingMovesButTheTweenStillEnds) {
    auto* ui = GameObject::Create("Ui")->AddComponent<game::TweenCurveScreenPositionUI>();
    auto* world = GameObject::Create("World")->AddComponent<game::TweenCurveScreenPositionWorld>();
    // The world kind gets a UI camera but no main one, which shows that it does not fall back on
    // the other camera. The UI kind has been given none at all.
    world->SetCamera(uiCamera, nullptr);
    for (game::TweenCurve* tween :
         {static_cast<game::TweenCurve*>(ui), static_cast<game::TweenCurve*>(world)}) {
        coin->transform()->SetPosition({1, 2, 3});
        // Both tweens aim at the same coin, but only the one in `tween` is played in a pass, so a
        // moved coin points to that kind.
        ui->SetTarget(coin);
        world->SetTarget(coin);
        ui->To = world->To = kCounter;
        tween->Play(true);
        EXPECT_EQ(RunToEnd(tween), 1);
        EXPECT_EQ(coin->transform()->position(), Vector3(1, 2, 3));
    }
}

}  // namespace
