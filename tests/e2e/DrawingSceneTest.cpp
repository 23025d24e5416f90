#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/system/Paths.h"
#include "engine/ui/Image.h"
#include "game/events/Easel.h"
#include "game/events/ImageDrawing.h"
#include "game/events/TouchToFill.h"
#include "game/input/PressLift.h"
#include "game/stage/TapReaction.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
constexpr const char* kStage = "Canvas/Step Base/Stage/";

// The easel played by touch alone: the test finds where things are on screen and only reads them.
struct DrawingSceneTest : test::PlayedScene {
    SoftwareRenderer renderer;
    std::filesystem::path user;

    DrawingSceneTest() : PlayedScene("drawing", kStage), user(test::FreshTempDir("meadow-drawing")) {
        Paths::SetUserData(user);
        player.RunSeconds(1);
    }
    ~DrawingSceneTest() override { Paths::SetUserData({}); }

    game::ImageDrawing* Page() const { return Find<game::ImageDrawing>("Draw/Page"); }
    // Takes the crayon at `path` and draws with its tip along `tipPath`, `frames` frames a segment, then
    // lets go.
    void Draw(const std::string& crayon, const std::vector<Vector2>& tipPath, int frames = 3) {
        const Vector2 held = ScreenOf("Draw/Tools/" + crayon);
        const Vector2 grip = held - ScreenOf("Draw/Tools/" + crayon + "/Tip");
        player.Press(held);
        player.Step();
        Vector2 last = held;
        for (Vector2 p : tipPath) {
            for (int k = 1; k <= frames; ++k) {
                player.MoveTo(Vector2::Lerp(last, p + grip, static_cast<float>(k) / frames));
                player.Step();
            }
            last = p + grip;
        }
        player.Release();
        player.Step();
    }
    // Rows across the paper, to and fro, `rows` of them.
    std::vector<Vector2> Rows(int rows) const {
        const Vector2 centre = ScreenOf("Draw/Page");
        std::vector<Vector2> out;
        for (int r = 0; r < rows; ++r) {
            const float y = centre.y + 250 - static_cast<float>(r % 6) * 100.f;
            out.push_back({centre.x + (r % 2 ? 420.f : -420.f), y});
            out.push_back({centre.x + (r % 2 ? -420.f : 420.f), y});
        }
        return out;
    }
    Color32 Seen(Vector2 at) {
        player.SetRenderer(&renderer);
        player.Step();
        player.SetRenderer(nullptr);
        return renderer.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The page's pixel under a screen point.
    Color32 Ink(Vector2 screen) const {
        auto* page = Page();
        const Vector2 centre = ScreenOf("Draw/Page");
        const auto& tex = *page->m_Texture;
        const float scale =
            static_cast<float>(tex.width()) / 1100.f * 1920.f / static_cast<float>(Screen::width());
        const int x = static_cast<int>(static_cast<float>(tex.width()) / 2 + (screen.x - centre.x) * scale);
        const int y = static_cast<int>(static_cast<float>(tex.height()) / 2 + (screen.y - centre.y) * scale);
        return tex.GetPixel32(x, y);
    }
    int Inked() const {
        auto* page = Page();
        int n = 0;
        for (const Color32& c : page->m_Texture->GetPixels32()) n += c.a > 0;
        return n;
    }
    static bool Red(Color32 c) { return c.r > 220 && c.g < 130 && c.b < 130 && c.a > 200; }
    static bool Blue(Color32 c) { return c.b > 200 && c.r < 100 && c.a > 200; }
};

TEST_F(DrawingSceneTest, DrawUntilTheStarIsFullThenThePictureIsKeptForTheParents) {
    auto* time = Find<game::TouchToFill>("Draw/Page");
    ASSERT_TRUE(time && time->enabled()) << "the step has started by itself";
    const Vector2 centre = ScreenOf("Draw/Page");
    const Vector2 redSpot = centre + Vector2{-420, 250}, blueSpot = centre + Vector2{0, -250},
                  blank = centre + Vector2{480, -330};
    EXPECT_EQ(Seen(redSpot), Seen(blank)) << "a white page";

    // A few strokes in red: the star fills a little, not all.
    Draw("Red", Rows(2));
    EXPECT_TRUE(Red(Ink(redSpot)));
    EXPECT_TRUE(Red(Seen(redSpot))) << "drawn where the tip went";
    const float some = Find<Image>("Draw/Parts/Star/Full")->fillAmount();
    EXPECT_GT(some, 0);
    EXPECT_LT(some, 0.9f);
    EXPECT_EQ(log.Count("Finish Step"), 0);

    // Blue over it, at a child's pace, until the star is full.
    for (int round = 0; round < 8 && !time->cleared; ++round) Draw("Blue", Rows(6), 8);
    ASSERT_TRUE(time->cleared) << "drawing fills the star";
    EXPECT_EQ(log.Count("Finish Step"), 1);
    EXPECT_TRUE(Blue(Ink(blueSpot)));
    EXPECT_EQ(Ink(blank).a, 0) << "nothing where no crayon went";

    // The page as drawn, over white paper, in the drawings folder.
    player.Step();
    auto* easel = Find<game::Easel>("Draw/Page");
    ASSERT_TRUE(easel && !easel->kept.empty());
    EXPECT_EQ(easel->kept.parent_path(), user / "drawings");
    EXPECT_EQ(easel->kept.extension(), ".png");
    SDL_Surface* loaded = IMG_Load(easel->kept.string().c_str());
    ASSERT_TRUE(loaded) << easel->kept;
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto& tex = *Page()->m_Texture;
    ASSERT_EQ(png->w, tex.width());
    ASSERT_EQ(png->h, tex.height());
    int same = 0, white = 0;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) {
            const auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
            const Color32 c = tex.GetPixel32(x, png->h - 1 - y);  // PNG rows run top down
            if (c.a == 255 && p[0] == c.r && p[1] == c.g && p[2] == c.b) ++same;
            if (c.a == 0 && p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) ++white;
        }
    SDL_FreeSurface(png);
    EXPECT_EQ(same + white, tex.width() * tex.height()) << "every pixel: the ink, or white paper";
    EXPECT_GT(same, 0);
    EXPECT_GT(white, 0);

    // The crayons glide home across the paper and draw nothing; the celebration, then the picture stays.
    const int inked = Inked();
    player.RunSeconds(3);
    EXPECT_EQ(Inked(), inked);
    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    EXPECT_TRUE(celebration->activeInHierarchy()) << "the celebration after the step";
    player.RunSeconds(4);
    EXPECT_FALSE(celebration->activeInHierarchy());
    EXPECT_TRUE(Blue(Seen(blueSpot))) << "the picture stays on the easel";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user / "drawings"), {}), 1);
    EXPECT_EQ(log.Count("Finish Step"), 1);
}

// A four-year-old's scribble: one sweep across the paper in two frames is a line, not a row of dots.
TEST_F(DrawingSceneTest, AFastSweepDrawsAWholeLine) {
    const Vector2 centre = ScreenOf("Draw/Page");
    const Vector2 from = centre + Vector2{-400, 0}, to = centre + Vector2{400, 0};
    Draw("Red", {from, to}, 2);
    for (int i = 0; i <= 20; ++i) {
        const Vector2 at = Vector2::Lerp(from, to, static_cast<float>(i) / 20);
        EXPECT_TRUE(Red(Ink(at))) << i;
    }
}

// Only the crayon in the hand draws: one let go on the paper leaves its line and no more, and the other
// crayons lying in the box are not drawn with.
TEST_F(DrawingSceneTest, ACrayonLetGoOnThePaperDrawsNoMore) {
    const Vector2 centre = ScreenOf("Draw/Page");
    Draw("Green", {centre + Vector2{-200, 0}, centre});
    const int inked = Inked();
    EXPECT_GT(inked, 0);
    player.RunSeconds(1);
    EXPECT_EQ(Inked(), inked);
    EXPECT_FALSE(Page()->enabled()) << "nothing draws while no crayon is held";
    // Picked up again where it lies and drawn on.
    Draw("Green", {centre + Vector2{0, -200}});
    EXPECT_GT(Inked(), inked);
}

TEST_F(DrawingSceneTest, TheNewPageButtonWipesThePaper) {
    const Vector2 centre = ScreenOf("Draw/Page");
    Draw("Purple", {centre + Vector2{-300, 100}, centre + Vector2{300, -100}});
    ASSERT_GT(Inked(), 0);
    const float star = Find<Image>("Draw/Parts/Star/Full")->fillAmount();
    player.Tap(ScreenOf("Draw/Parts/New Page"));
    EXPECT_EQ(Inked(), 0);
    EXPECT_EQ(Page()->pointList.Count(), Page()->totalCount) << "every pixel blank";
    EXPECT_EQ(Find<Image>("Draw/Parts/Star/Full")->fillAmount(), star) << "the drawing so far still counts";
    Draw("Purple", {centre + Vector2{-300, 100}, centre});
    EXPECT_GT(Inked(), 0) << "and the new page takes a crayon";
}
// The bird on the easel hops and tweets at a tap, and comes down where it sat.
TEST_F(DrawingSceneTest, TheBirdHopsOnItsPerch) {
    auto* bird = Find<game::TapReaction>("Perch/Bird");
    ASSERT_TRUE(bird);
    const Vector2 perch = ScreenOf("Perch/Bird");
    player.Tap(perch);
    EXPECT_EQ(bird->tapCount, 1);
    player.Step(10);
    EXPECT_GT(ScreenOf("Perch/Bird").y, perch.y) << "up";
    player.RunSeconds(1);
    EXPECT_NEAR(ScreenOf("Perch/Bird").x, perch.x, 0.5f);
    EXPECT_NEAR(ScreenOf("Perch/Bird").y, perch.y, 0.5f);
}
}  // namespace
