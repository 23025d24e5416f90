#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/events/ButtonToFill.h"
#include "game/events/TouchToBrush.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"

using namespace engine;

namespace {
constexpr const char* kStage = "Canvas/Step Base/Stage/";

// The painting played by touch alone: the test finds where things are on screen and only reads them.
struct PaintingSceneTest : test::PlayedScene {
    SoftwareRenderer renderer;

    PaintingSceneTest() : PlayedScene("painting", kStage) {}
    // Draws one frame; Seen reads it.
    void Draw() {
        player.SetRenderer(&renderer);
        player.Step();
        player.SetRenderer(nullptr);
    }
    Color32 Seen(Vector2 at) const {
        return renderer.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Effect sounds playing now: the pooled sources in use.
    static int SoundsPlaying() {
        if (!game::SoundManager::IsInstance()) return 0;
        auto* sound = game::SoundManager::instance();
        return sound->sourceCountMax - static_cast<int>(sound->audioSourcePool.size());
    }
    int Sparkling(const std::string& effect) {
        int n = 0;
        if (GameObject* go = Showing(effect) ? Object(effect) : nullptr)
            for (auto* system : go->GetComponentsInChildren<ParticleSystem>()) n += system->particleCount();
        return n;
    }
    // Drags the brush so that its tip runs along `tipPath`, three frames a point; calls `each` every frame.
    template <class F>
    void Brush(const std::vector<Vector2>& tipPath, F each) {
        const Vector2 brush = ScreenOf("Paint/Tools/Brush");
        const Vector2 grip = brush - ScreenOf("Paint/Tools/Brush/Tip");
        std::vector<Vector2> path{brush};
        for (Vector2 p : tipPath) path.push_back(p + grip);
        player.Press(path.front());
        player.Step();
        for (size_t i = 1; i < path.size(); ++i)
            for (int k = 1; k <= 3; ++k) {
                player.MoveTo(Vector2::Lerp(path[i - 1], path[i], k / 3.f));
                player.Step();
                each();
            }
        player.Release();
        player.Step();
    }
    // Half circles round the rainbow's centre, to and fro, one for each radius (screen pixels).
    std::vector<Vector2> Arcs(std::initializer_list<float> radii) {
        const Vector2 centre = ScreenOf("Paint/Stars");
        std::vector<Vector2> out;
        int n = 0;
        for (float r : radii) {
            for (int k = 0; k <= 30; ++k) {
                const float a = std::numbers::pi_v<float> * static_cast<float>(n % 2 ? 30 - k : k) / 30;
                out.push_back(centre + Vector2{r * std::cos(a), r * std::sin(a)});
            }
            ++n;
        }
        return out;
    }
    // On screen: a point on the red band (60 degrees up, 437 from the centre) and the middle of the top star.
    Vector2 RedBand() const { return ScreenOf("Paint/Stars") + Vector2{437 * 0.5f, 437 * 0.866f}; }
    Vector2 TopStar() const { return ScreenOf("Paint/Stars/Star 2"); }
    // Step 1: the brush, from wherever it is, runs along the bands; the brush sound plays while it moves.
    void PaintTheRainbow() {
        auto* rainbow = Find<game::TouchToBrush>("Paint/Rainbow Paint");
        auto* sound = Find<game::SoundEvent>("Paint/Rainbow Paint");
        ASSERT_TRUE(rainbow && sound);
        bool brushed = false;
        // At the first frame of the clear effect: its particles, and the sounds other than the guarded brush
        // sound.
        int sparkles = 0, cheers = 0;
        Brush(Arcs({440, 380, 320, 260, 205}), [&] {
            brushed = brushed || sound->isPlay;
            if (sparkles == 0 && (sparkles = Sparkling("Paint/Clear Effect")) > 0)
                cheers = SoundsPlaying() - (sound->isPlay ? 1 : 0);
        });
        player.Step(40);
        EXPECT_TRUE(brushed) << "the brush sounds while it paints";
        EXPECT_GT(sparkles, 0) << "the step's sparkles";
        EXPECT_GE(cheers, 2) << "the step's ding and magic";
        EXPECT_TRUE(rainbow->cleared);
        EXPECT_TRUE(rainbow->pointList.Empty()) << "the rest is painted in by itself";
        EXPECT_EQ(log.Count("Finish Step"), 1);
        Draw();
        EXPECT_TRUE(Red(Seen(RedBand())));
        EXPECT_TRUE(Yellow(Seen(TopStar())));
    }
    // Step 2: five taps fill the pot from the bottom, a fifth each; only the fifth completes it.
    void FillThePot() {
        player.RunSeconds(2.5f);
        ASSERT_TRUE(Showing("Pot/Pot Parts/Paint Pot"));
        EXPECT_FALSE(Showing("Paint/Tools/Brush")) << "the brush is put away";
        auto* paint = Find<Image>("Pot/Pot Parts/Paint Pot/Paint");
        ASSERT_TRUE(paint);
        EXPECT_EQ(paint->fillMethod, Image::FillMethod::Vertical);
        EXPECT_EQ(paint->fillOrigin, 0) << "the paint rises from the bottom";
        const Vector2 pot = ScreenOf("Pot/Pot Parts/Paint Pot");
        for (int tap = 1; tap <= 4; ++tap) {
            player.Tap(pot);
            EXPECT_NEAR(paint->fillAmount(), 0.2f * tap, 1e-4f) << tap;
            if (tap == 1) {
                EXPECT_GE(SoundsPlaying(), 2) << "each tap pops, and the paint pours";
            }
        }
        EXPECT_EQ(log.Count("Finish Step"), 1);
        player.Tap(pot);
        EXPECT_EQ(paint->fillAmount(), 1);
        EXPECT_EQ(log.Count("Finish Step"), 2);
        EXPECT_GT(Sparkling("Pot/Clear Effect"), 0);
        auto* pour = Object("Pot/Pot Parts/Paint Pot")->GetComponents<game::SoundEvent>().at(1);
        EXPECT_GE(SoundsPlaying() - (pour->isPlay ? 1 : 0), 3)
            << "the tap's pop, the pot's splash, the step's tada";
    }
    static bool Yellow(Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; }
    static bool Red(Color32 c) { return c.r > 220 && c.g < 140 && c.b < 140; }
};

TEST_F(PaintingSceneTest, PaintTheRainbowThenFillThePotAndThePictureStays) {
    player.RunSeconds(1);
    auto* rainbow = Find<game::TouchToBrush>("Paint/Rainbow Paint");
    ASSERT_TRUE(rainbow && rainbow->enabled()) << "the first step has started by itself";
    EXPECT_FALSE(Showing("Pot/Pot Parts/Paint Pot")) << "the pot waits for its step";
    const Vector2 redBand = RedBand(), star = TopStar();
    Draw();
    EXPECT_FALSE(Red(Seen(redBand))) << "only the outline before painting";
    EXPECT_FALSE(Yellow(Seen(star))) << "the stars show only where it is painted";

    ASSERT_NO_FATAL_FAILURE(PaintTheRainbow());
    ASSERT_NO_FATAL_FAILURE(FillThePot());

    // The end: a celebration, then the finished picture stays, with its twinkles.
    player.RunSeconds(3);
    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    EXPECT_TRUE(celebration->activeInHierarchy()) << "the celebration after the last step";
    player.RunSeconds(3);
    EXPECT_FALSE(celebration->activeInHierarchy()) << "on its own the stage shows its picture again";
    EXPECT_TRUE(Showing("Pot/Twinkles"));
    EXPECT_TRUE(Showing("Pot/Pot Parts/Paint Pot"));
    EXPECT_EQ(Find<Image>("Pot/Pot Parts/Paint Pot/Paint")->fillAmount(), 1);
    Draw();
    EXPECT_TRUE(Red(Seen(redBand)));
    EXPECT_TRUE(Yellow(Seen(star)));
    player.Tap(ScreenOf("Pot/Pot Parts/Paint Pot"));
    EXPECT_EQ(log.Count("Finish Step"), 2) << "nothing more happens";
    EXPECT_EQ(log.Count("No Sound Source"), 0);
}

TEST_F(PaintingSceneTest, TheBrushDraggedFarPastTheWindowsEdgeStaysOnScreenAndStillPaints) {
    player.RunSeconds(1);
    DragOffScreen("Paint/Tools/Brush", {0, -4000});
    EXPECT_TRUE(OnScreen("Paint/Tools/Brush")) << "the brush can be picked up again";
    EXPECT_EQ(log.Count("Finish Step"), 0);

    ASSERT_NO_FATAL_FAILURE(PaintTheRainbow());
    ASSERT_NO_FATAL_FAILURE(FillThePot());
}

TEST_F(PaintingSceneTest, BrushingTheEmptyMiddleLeavesTheRainbowUnpainted) {
    player.RunSeconds(1);
    auto* rainbow = Find<game::TouchToBrush>("Paint/Rainbow Paint");
    ASSERT_TRUE(rainbow);
    const int registered = rainbow->pointList.Count();
    ASSERT_GT(registered, 0);
    const Vector2 centre = ScreenOf("Paint/Stars");
    Brush({centre + Vector2{-100, 40}, centre + Vector2{100, 40}, centre + Vector2{-100, 40}}, [] {});
    player.Step(30);
    EXPECT_EQ(rainbow->pointList.Count(), registered);
    EXPECT_FALSE(rainbow->cleared);
    EXPECT_EQ(log.Count("Finish Step"), 0);
    EXPECT_TRUE(Showing("Paint/Tools/Brush"));
}

// The paint goes where the child sees the brush's red tip, not under the handle.
TEST_F(PaintingSceneTest, PaintLandsUnderTheRedTipOfTheBrush) {
    player.RunSeconds(1);
    const Vector2 band = RedBand();
    Brush({band + Vector2{-30, 17}, band + Vector2{30, -17}}, [] {});
    Draw();
    EXPECT_TRUE(Red(Seen(band))) << "painted where the tip went";
}
// A star comes in whole when the picture is done: never a broken piece at the edge of a stroke.
TEST_F(PaintingSceneTest, TheStarsShowWholeOnceThePictureIsPainted) {
    player.RunSeconds(1);
    const Vector2 star = TopStar();
    Brush({star + Vector2{-40, 0}, star + Vector2{40, 0}}, [] {});  // through the star's middle only
    Draw();
    EXPECT_FALSE(Yellow(Seen(star))) << "no piece of a star while the bands are half painted";
    ASSERT_NO_FATAL_FAILURE(PaintTheRainbow());
    Draw();
    for (Vector2 d : {Vector2{0, 0}, Vector2{0, 30}, Vector2{0, -30}}) EXPECT_TRUE(Yellow(Seen(star + d)));
}
}  // namespace
