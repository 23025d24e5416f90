/*
 * Plays the demo scene with simulated touches and checks what its objects show afterwards.
 * BringTheBallToThePot presses, drags and releases the ball through the inherited player, stepping
 * frames after each input so the scene can react, and leaves the pot's unlit colour in rest for
 * later comparison. It uses fatal assertions, which return only from the helper itself, so the
 * tests call it inside ASSERT_NO_FATAL_FAILURE to stop there as well.
 */
#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {
// The demo played by touch alone; the test only reads what is on screen.
struct DemoSceneTest : test::PlayedScene {
    DemoSceneTest() : PlayedScene("demo") {}
    template <class T>
    T* Find(const char* path) {
        // Gives null when the scene, the object or the component is missing, so a wrong path can
        // be caught by an assertion.
        GameObject* go = scene ? scene->Find(path) : nullptr;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The ball, from wherever it is, is dragged onto the pot: the pot is lit while the ball touches it, and
    // sparkles fly where it is let go.
    void BringTheBallToThePot() {
        auto* pot = Find<Image>("Canvas/Flower Pot");
        auto* sparkles = Find<ParticleSystem>("Sparkles");
        ASSERT_TRUE(pot && sparkles);
        // Read before the press, because the drag changes the pot's colour.
        rest = pot->color;
        // Ten pixels off the pot's own point: (1280, 370) gives (1280, 380), where the first test
        // later presses to pick the ball up again.
        const Vector2 from = ScreenOf("Canvas/Ball"), to = ScreenOf("Canvas/Flower Pot") + Vector2{0, 10};
        player.Press(from);
        player.Step();
        for (int i = 1; i <= 30; ++i) {
            player.MoveTo(Vector2::Lerp(from, to, i / 30.f));
            player.Step();
        }
        player.Step(3);
        EXPECT_NE(pot->color, rest) << "lit while the ball touches it";
        GameObject* halo = scene->Find("Canvas/Flower Pot/Halo");
        ASSERT_TRUE(halo);
        EXPECT_TRUE(halo->activeInHierarchy()) << "with a light that shows";
        // No particles may be left from an earlier release, or the count after this release would
        // prove nothing.
        EXPECT_EQ(sparkles->particleCount(), 0);
        player.Release();
        player.Step(2);
        EXPECT_GT(sparkles->particleCount(), 0) << "sparkles where the ball was let go";
    }
    // The pot's colour at rest.
    Color rest;
};

TEST_F(DemoSceneTest, BallLightsThePotWhileTouchingAndSparklesOnRelease) {
    // The ball sits at (780, 390) on a 1920×1080 screen; the pot at (1280, 370).
    ASSERT_NO_FATAL_FAILURE(BringTheBallToThePot());
    auto* pot = Find<Image>("Canvas/Flower Pot");
    player.Press({1280, 380});
    player.Step();
    for (int i = 1; i <= 20; ++i) {
        player.MoveTo(Vector2::Lerp({1280, 380}, {600, 700}, i / 20.f));
        player.Step();
    }
    player.Release();
    player.Step(3);
    EXPECT_EQ(pot->color, rest) << "back to rest once the ball has left";
    EXPECT_FALSE(scene->Find("Canvas/Flower Pot/Halo")->activeSelf());
}

TEST_F(DemoSceneTest, TheBallDraggedFarPastTheWindowsEdgeStaysOnScreenAndStillLightsThePot) {
    DragOffScreen("Canvas/Ball", {-4000, 0});
    EXPECT_TRUE(OnScreen("Canvas/Ball")) << "the ball can be picked up again";
    player.RunSeconds(1);  // the release's sparkles die down
    ASSERT_NO_FATAL_FAILURE(BringTheBallToThePot());
}

TEST_F(DemoSceneTest, TheBallHeldWhileTheWindowNarrowsIsPulledBackOnScreen) {
    Screen::SetResolution(2400, 1080);
    player.Step();
    const Vector2 ball = ScreenOf("Canvas/Ball");
    player.Press(ball);
    player.Step();
    // x = 20 lies inside the 240-pixel strip that is about to go: left alone, the ball would end
    // up at -220.
    player.MoveTo({20, ball.y});
    player.Step();
    ASSERT_TRUE(OnScreen("Canvas/Ball"));
    Screen::SetResolution(1920, 1080);  // the view loses 240 pixels' width on each side
    player.Step();
    EXPECT_TRUE(OnScreen("Canvas/Ball"));
    player.Release();
    player.Step();
    EXPECT_TRUE(OnScreen("Canvas/Ball"));
}

TEST_F(DemoSceneTest, ButtonCountsTaps) {
    auto* count = Find<Text>("Canvas/Count Button/Count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text, "0");
    player.Tap({1700, 150});
    player.Tap({1700, 150});
    EXPECT_EQ(count->text, "2");
}

TEST_F(DemoSceneTest, BadgeFillsAndEmptiesOverTime) {
    auto* badge = Find<Image>("Canvas/Badge");
    ASSERT_TRUE(badge);
    // Samples after 0.8, 1.6 and 2.8 s of running; the first two are copied, as the fill goes on
    // changing.
    player.RunSeconds(0.8f);
    float rising = badge->fillAmount();
    player.RunSeconds(0.8f);
    float full = badge->fillAmount();
    player.RunSeconds(1.2f);
    EXPECT_GT(rising, 0.3f);
    EXPECT_LT(rising, 0.7f);
    EXPECT_GT(full, 0.95f);
    EXPECT_LT(badge->fillAmount(), full) << "ping-pong: on its way back";
}
}  // namespace
