/*
 * Plays the bath scene by touch and checks what is left on screen, in the mud's pixels and in the
 * log. The steps build on one another: the towel can be dragged only after the wash, and the dryer
 * comes after the towel, so a test about a later step first plays the earlier ones through the
 * BathPlay helpers. Those helpers also count the "Finish Step" log lines from the start of the
 * scene, so each can be played once per test.
 */
#include <gtest/gtest.h>

#include "e2e/BathPlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/events/TouchToBrush.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"

using namespace engine;

namespace {
struct BathSceneTest : test::BathPlay {
    BathSceneTest() : BathPlay("bath", test::kBathStage) {}
};

TEST_F(BathSceneTest, WashTowelAndDryLeaveTheCleanPuppyInItsTowel) {
    player.RunSeconds(1);
    auto* mud = Find<game::TouchToBrush>("Wash/Mud");
    ASSERT_TRUE(mud && mud->m_Texture);
    ASSERT_TRUE(mud->enabled()) << "the first step has started by itself";
    EXPECT_FALSE(Showing("Towel/Towel Parts/Towel")) << "the towel waits for its step";
    // Both points are fixed now, while the puppy is muddy, so the same two spots can be compared
    // after the bath.
    const Vector2 tummy = ScreenOf("Puppy") + Vector2{0, -137}, hood = ScreenOf("Puppy") + Vector2{0, 206};
    EXPECT_TRUE(Muddy(Seen(tummy))) << "a muddy puppy to start with";

    // An ASSERT inside a helper returns only from that helper; this wrapper ends the test too, so
    // later steps don't run on a half-finished one.
    ASSERT_NO_FATAL_FAILURE(Wash());
    ASSERT_NO_FATAL_FAILURE(WrapInTheTowel());
    ASSERT_NO_FATAL_FAILURE(BlowDry());

    // The end: a celebration, then the tools are put away and the finished picture stays.
    player.RunSeconds(3);
    // Looked up from the scene by its full path, since the fixture's own lookups start under the
    // stage.
    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    EXPECT_TRUE(celebration->activeInHierarchy()) << "the celebration after the last step";
    player.RunSeconds(3);
    EXPECT_FALSE(celebration->activeInHierarchy()) << "on its own the stage shows its picture again";
    EXPECT_FALSE(Showing("Dry/Tools/Hair Dryer"));
    // The mud object is still showing although the wash emptied its texture: its pixels are
    // cleared, the object is not hidden.
    for (const char* part : {"Puppy", "Towel On Puppy", "Dry/Twinkles", "Wash/Mud"})
        EXPECT_TRUE(Showing(part)) << part;
    EXPECT_EQ(log.Count("Finish Step"), 3);
    EXPECT_EQ(log.Count("No Sound Source"), 0);
    // Seen draws the frame, and the hood's pixel is then read from that same frame, so this order
    // matters.
    const Color32 clean = Seen(tummy),
                  towel = renderer.GetPixel(static_cast<int>(hood.x), static_cast<int>(hood.y));
    EXPECT_TRUE(clean.r > 230 && clean.g > 220 && clean.b > 190) << "a clean cream tummy";
    EXPECT_TRUE(towel.r > 230 && towel.g < 190 && towel.b > 170) << "the pink towel's hood";
}

TEST_F(BathSceneTest, TheSpongeDraggedFarPastTheWindowsEdgeStaysOnScreenAndStillWashes) {
    player.RunSeconds(1);
    DragOffScreen("Wash/Tools/Sponge", {4000, 0});
    EXPECT_TRUE(OnScreen("Wash/Tools/Sponge")) << "the sponge can be picked up again";
    EXPECT_EQ(log.Count("Finish Step"), 0);

    // The scrub path starts from wherever the sponge is now, so the wash works from the place the
    // drag left it.
    ASSERT_NO_FATAL_FAILURE(Wash());
    ASSERT_NO_FATAL_FAILURE(WrapInTheTowel());
    ASSERT_NO_FATAL_FAILURE(BlowDry());
}

// One fast move of the sponge across the puppy's tummy, contact to contact in a single frame: all the way
// the mud under the sponge's middle is washed off with no gap, and its edge is soft, some mud left in the
// rim and some taken, not a hard cut.
TEST_F(BathSceneTest, AFastRubWashesAllTheWayWithASoftEdge) {
    player.RunSeconds(1);
    auto* mud = Find<game::TouchToBrush>("Wash/Mud");
    auto* tip = Find<CircleCollider2D>("Wash/Tools/Sponge/Tip");
    ASSERT_TRUE(mud && mud->m_Texture && tip);
    mud->clearRatio = 0;  // the rest is not wiped off by itself while it is looked at
    const Vector2 grip = ScreenOf("Wash/Tools/Sponge") - ScreenOf("Wash/Tools/Sponge/Tip");
    const Vector2 centre = ScreenOf("Wash/Mud");
    // Adding the grip turns a place for the sponge's tip into a place for the finger. The tip goes
    // from 200 left of the mud's centre to 200 right of it.
    const Vector2 left = Vector2{centre.x - 200, centre.y - 130} + grip, right = left + Vector2{400, 0};
    // Comes down onto the left end from 300 above. Stroke does not release, so the sponge is still
    // held for the fast move.
    Stroke({ScreenOf("Wash/Tools/Sponge"), Vector2{left.x, left.y + 300}, left}, 10);
    const Vector3 a = tip->bounds().center;
    const int W = mud->m_Texture->width(), H = mud->m_Texture->height();
    // A snapshot of the mud still there, so that pixels bare from the start or wiped on the way in
    // don't count as washed by the fast move.
    std::vector<bool> before(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) before[static_cast<size_t>(y) * W + x] = mud->pointList.Contains(x, y);
    player.MoveTo(right);
    player.Step(2);
    const Vector3 b = tip->bounds().center;
    const float r = b.x - tip->bounds().min().x;
    // With the centres more than two radii apart, the circles at both ends don't overlap; wiping
    // only at the contacts would leave mud between them.
    ASSERT_GT(b.x - a.x, 2 * r) << "contacts far apart";
    int core = 0, coreLeft = 0, rimTaken = 0, rimLeft = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!before[static_cast<size_t>(y) * W + x]) continue;
            // The pixel's centre in world units; rectSize counts as half the extent, hence the 2.
            // With W = 100, x = 49 lies 0.99 rectSize from the left edge, just short of the
            // middle.
            const float px = mud->rectMin.x + 2 * mud->rectSize.x * (x + 0.5f) / W,
                        py = mud->rectMin.y + 2 * mud->rectSize.y * (y + 0.5f) / H;
            // How far along the move the pixel lies, by x alone as the move is level. From a.x = 0
            // to b.x = 10, px = 4 gives 0.4, while px = -3 is clamped to 0 and measured from the
            // start.
            const float t = std::clamp((px - a.x) / (b.x - a.x), 0.f, 1.f);
            const float d = std::hypot(px - (a.x + t * (b.x - a.x)), py - (a.y + t * (b.y - a.y)));
            const bool left = mud->pointList.Contains(x, y);
            // Only two bands are counted: within 0.6 r all mud must go, between 0.8 r and 0.95 r
            // some must go and some stay. The ring between them is left out.
            if (d < 0.6f * r)
                ++core, coreLeft += left;
            else if (d > 0.8f * r && d < 0.95f * r)
                (left ? rimLeft : rimTaken)++;
        }
    EXPECT_GT(core, 1000);
    EXPECT_EQ(coreLeft, 0) << "no gap along the way";
    EXPECT_GT(rimTaken, 100);
    EXPECT_GT(rimLeft, 100) << "a soft edge: some mud stays in the sponge's rim";
    player.Release();
}

TEST_F(BathSceneTest, TowelDroppedAwayFromThePuppyGoesBack) {
    // Washed first, so the towel's step is on.
    player.RunSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Wash());
    player.RunSeconds(2.5f);
    ASSERT_TRUE(Showing("Towel/Towel Parts/Towel"));

    const Vector2 start = ScreenOf("Towel/Towel Parts/Towel");
    // Straight up by 500, away from the puppy, and held there until the release.
    Stroke({start, start + Vector2{0, 500}}, 20);
    player.Release();
    player.Step(2);
    const Vector2 back = ScreenOf("Towel/Towel Parts/Towel");
    EXPECT_NEAR(back.x, start.x, 0.5f);
    EXPECT_NEAR(back.y, start.y, 0.5f);
    EXPECT_FALSE(Showing("Towel On Puppy"));
    // The one finished step is the wash; the dropped towel adds none.
    EXPECT_EQ(log.Count("Finish Step"), 1);
}
// The towel wraps the wet puppy: its drops show round the towel, never floating over it.
TEST_F(BathSceneTest, TheDropsStayUnderTheTowel) {
    player.RunSeconds(1);
    ASSERT_NO_FATAL_FAILURE(Wash());
    ASSERT_NO_FATAL_FAILURE(WrapInTheTowel());
    const Color32 c = Seen(ScreenOf("Puppy") + Vector2{-200, -132});  // a drop under the towel's left side
    EXPECT_TRUE(c.r > 230 && c.g < 190 && c.b > 170) << "the pink towel, not a blue drop";
}
}  // namespace
