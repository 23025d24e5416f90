#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include "engine/platform/Player.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/ContentRules.h"
#include "game/demo/DemoDrag.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGame.h"
#include "game/stage/EventBase.h"
#include "game/stage/Tool.h"
#include "game/stage/ToolAnim.h"

using namespace engine;

namespace {
struct Shape {
    int width, height;
};
const Shape kShapes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2400, 1080}};

// A shipped scene shown at every screen shape: whatever a child drags, taps or aims at lies wholly on screen.
struct ScreenShapeTest : test::PlayedScene, testing::WithParamInterface<const char*> {
    ScreenShapeTest() : PlayedScene(GetParam()) {}

    // The areas that take a touch anywhere in the window (a runner's input): they are meant to cover it.
    static std::vector<GameObject*> CatchAlls() {
        std::vector<GameObject*> found;
        for (const auto& loaded : SceneManager::loadedScenes())
            for (GameObject* root : loaded->GetRootGameObjects())
                for (auto* run : root->GetComponentsInChildren<game::RunGame>(true))
                    if (run->input) found.push_back(run->input->gameObject());
        return found;
    }

    // The objects a child touches or aims at: each event's own object and the places it wants things
    // brought to, the tools and everything else that is dragged, the buttons. Objects on a scrolled content
    // are left out: they are off screen until scrolled to; so are the catch-all areas.
    std::vector<GameObject*> Touchables() const {
        std::vector<GameObject*> found;
        const std::vector<GameObject*> catchAlls = CatchAlls();
        auto add = [&](GameObject* go) {
            if (go && !InsideScrolledContent(go) && std::ranges::find(catchAlls, go) == catchAlls.end())
                found.push_back(go);
        };
        for (const auto& loaded : SceneManager::loadedScenes())
            for (GameObject* root : loaded->GetRootGameObjects()) {
                for (auto* e : root->GetComponentsInChildren<game::EventBase>(true)) add(e->gameObject());
                for (auto* e : root->GetComponentsInChildren<game::TouchToAttach>(true)) add(e->target.get());
                for (auto* e : root->GetComponentsInChildren<game::TouchToCollision>(true))
                    add(e->target.get());
                for (auto* e : root->GetComponentsInChildren<game::TouchToPoint>(true)) add(e->target.get());
                for (auto* e : root->GetComponentsInChildren<game::TouchToPoints>(true))
                    for (const auto& t : e->target) add(t.get());
                for (auto* t : root->GetComponentsInChildren<game::Tool>(true)) add(t->gameObject());
                for (auto* t : root->GetComponentsInChildren<game::ToolAnim>(true)) add(t->target.get());
                for (auto* m : root->GetComponentsInChildren<game::BaseTouchMove>(true)) add(m->gameObject());
                for (auto* d : root->GetComponentsInChildren<game::DemoDrag>(true)) add(d->gameObject());
                for (auto* b : root->GetComponentsInChildren<Button>(true)) add(b->gameObject());
            }
        return found;
    }

    // Plays until every canvas of the touchables shows (the intro screen comes after the video), at most
    // `seconds`.
    void UntilShown(const std::vector<GameObject*>& touchables, float seconds) {
        auto shown = [&] {
            return std::ranges::all_of(touchables, [](const GameObject* go) {
                const Canvas* canvas = Canvas::RootCanvasOf(go);
                return !canvas || canvas->isActiveAndEnabled();
            });
        };
        for (float t = 0; t < seconds && !shown(); t += player.frameTime()) player.Step();
        EXPECT_TRUE(shown());
    }

    // Objects that arrive by an animation played on cue (a bird flying in) are looked at where its clip
    // leaves them.
    static void Arrive(const std::vector<GameObject*>& touchables) {
        for (GameObject* go : touchables) game::ContentRules::Arrive(go);
    }

    static bool InsideScrolledContent(const GameObject* go) {
        for (const GameObject* up = go; up; up = up->parent())
            for (const GameObject* scroller = up->parent(); scroller; scroller = scroller->parent())
                if (auto* scroll = scroller->GetComponent<ScrollRect>();
                    scroll && scroll->content.get() && scroll->content->gameObject() == up)
                    return true;
        return false;
    }

    // Whether the object's rectangle lies wholly on the screen, seen through its canvas's camera; or, for
    // an area meant to take touches anywhere (`covering`), whether it covers the whole screen.
    static testing::AssertionResult WhollyOnScreen(const GameObject* go, bool covering = false) {
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        const Canvas* canvas = Canvas::RootCanvasOf(go);
        if (!rt || !canvas) return testing::AssertionSuccess();  // not UI: placed by the game as it plays
        constexpr float kEdge = 0.5f;                            // rounding
        const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        const std::string name = (go->parent() ? go->parent()->name + "/" : "") + go->name;
        if (covering) {
            const Vector3 low = Camera::WorldToScreen(canvas->camera(), corners[0]);
            const Vector3 high = Camera::WorldToScreen(canvas->camera(), corners[2]);
            if (low.x > kEdge || low.y > kEdge || high.x < w - kEdge || high.y < h - kEdge)
                return testing::AssertionFailure()
                       << name << " spans (" << low.x << ", " << low.y << ") to (" << high.x << ", " << high.y
                       << "), short of the " << w << "x" << h << " screen";
            return testing::AssertionSuccess();
        }
        for (const Vector3& corner : corners) {
            const Vector3 at = Camera::WorldToScreen(canvas->camera(), corner);
            if (at.x < -kEdge || at.x > w + kEdge || at.y < -kEdge || at.y > h + kEdge)
                return testing::AssertionFailure() << name << " has a corner at (" << at.x << ", " << at.y
                                                   << "), off the " << w << "x" << h << " screen";
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(ScreenShapeTest, EverythingToTouchIsWhollyOnScreen) {
    const std::vector<GameObject*> touchables = Touchables(), catchAlls = CatchAlls();
    EXPECT_FALSE(touchables.empty());
    UntilShown(touchables, 20);
    Arrive(touchables);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height);
        player.Step();
        for (GameObject* go : touchables) EXPECT_TRUE(WhollyOnScreen(go));
        for (GameObject* go : catchAlls) EXPECT_TRUE(WhollyOnScreen(go, true));
    }
}

// A stage's brushes and colliders are sized for a canvas scale of 0.01: the world camera must grow with the
// canvas, so that no shape of window changes the scale.
TEST_P(ScreenShapeTest, EveryCanvasKeepsItsScale) {
    std::vector<std::pair<Canvas*, float>> scales;
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isRootCanvas()) scales.emplace_back(canvas, canvas->transform()->localScale().x);
    EXPECT_FALSE(scales.empty());
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height);
        player.Step();
        for (auto [canvas, scale] : scales)
            EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, scale) << canvas->gameObject()->name;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ScreenShapeTest,
                         testing::Values("intro", "lobby", "animals", "bath", "painting", "garden", "zoo",
                                         "demo", "room", "runner_jump", "runner_fly", "drawing", "scratch",
                                         "puzzle", "kitchen"));

// Each scene's pictures behind the play, and the window shapes they must cover: wider and taller windows
// show more of the picture, neither a bar nor a stretched picture.
struct Backdrops {
    const char* scene;
    std::vector<std::string> paths;
};

void PrintTo(const Backdrops& b, std::ostream* os) { *os << b.scene; }

struct BackdropTest : test::PlayedScene, testing::WithParamInterface<Backdrops> {
    BackdropTest() : PlayedScene(GetParam().scene) {}
};

TEST_P(BackdropTest, CoversTheWindowInItsOwnShape) {
    std::vector<GameObject*> pictures;
    for (const std::string& path : GetParam().paths) {
        GameObject* found = nullptr;
        for (const auto& loaded : SceneManager::loadedScenes())  // the intro's live on in the survivors
            if (!found) found = loaded->Find(path);
        ASSERT_TRUE(found) << path;
        pictures.push_back(found);
    }
    // The intro screen shows after the video.
    for (float t = 0; t < 20 && !Canvas::RootCanvasOf(pictures[0])->isActiveAndEnabled();
         t += player.frameTime())
        player.Step();
    for (const Shape& shape : {Shape{1024, 768}, Shape{1280, 720}, Shape{2400, 1080}, Shape{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height);
        player.Step();
        for (GameObject* go : pictures) {
            Vector3 corners[4];
            static_cast<RectTransform*>(go->transform())->GetWorldCorners(corners);
            const Camera* camera = Canvas::RootCanvasOf(go)->camera();
            const Vector3 low = Camera::WorldToScreen(camera, corners[0]);
            const Vector3 high = Camera::WorldToScreen(camera, corners[2]);
            EXPECT_LE(low.x, 0.5f) << go->name;
            EXPECT_LE(low.y, 0.5f) << go->name;
            EXPECT_GE(high.x, shape.width - 0.5f) << go->name;
            EXPECT_GE(high.y, shape.height - 0.5f) << go->name;
            const Rect art = go->GetComponent<Image>()->sprite->rect;
            EXPECT_NEAR((high.x - low.x) / (high.y - low.y), art.width / art.height, 0.01f)
                << go->name << " is drawn in its own shape";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedScenes, BackdropTest,
    testing::Values(Backdrops{"intro", {"GameManager/Intro/Sky", "GameManager/Intro/Hills"}},
                    Backdrops{"lobby", {"Canvas/Scroll/Content"}},
                    Backdrops{"animals", {"Canvas/Sky", "Canvas/Hills"}},
                    Backdrops{"bath", {"Canvas/Backdrop"}}, Backdrops{"painting", {"Canvas/Backdrop"}},
                    Backdrops{"garden", {"Canvas/Backdrop"}}, Backdrops{"drawing", {"Canvas/Backdrop"}},
                    Backdrops{"scratch", {"Canvas/Backdrop"}}, Backdrops{"puzzle", {"Canvas/Backdrop"}},
                    Backdrops{"kitchen", {"Canvas/Backdrop"}},
                    Backdrops{"zoo",
                              {"Canvas/Step Base/Night/Night Sky", "Canvas/Step Base/Night/Day Sky",
                               "Canvas/Step Base/Day/Zoo Park"}},
                    Backdrops{"room", {"Canvas/Step Base/Bedroom/Room/Backdrop"}},
                    Backdrops{"runner_jump", {"Canvas/Step Base/Stage/Run/BG/Sky"}},
                    Backdrops{"runner_fly", {"Canvas/Step Base/Stage/Fly/BG/Sky"}}),
    [](const testing::TestParamInfo<Backdrops>& info) { return std::string(info.param.scene); });

// A runner's scenery strips: copies of one picture side by side that its background's clip slides along.
// At every moment of the run they cover the widest window from edge to edge without a seam between two
// copies, and the lowest one reaches the bottom of the tallest window.
struct Strips {
    const char* scene;
    const char* bg;
    std::vector<std::string> strips;  // under bg, the lowest last
};

void PrintTo(const Strips& s, std::ostream* os) { *os << s.scene; }

struct StripTest : test::PlayedScene, testing::WithParamInterface<Strips> {
    StripTest() : PlayedScene(GetParam().scene) {}

    // The strip's copies' left and right edges on screen.
    static std::vector<std::pair<float, float>> Spans(GameObject* strip) {
        std::vector<std::pair<float, float>> spans;
        const Camera* camera = Canvas::RootCanvasOf(strip)->camera();
        for (int i = 0; i < strip->childCount(); ++i) {
            Vector3 corners[4];
            static_cast<RectTransform*>(strip->GetChild(i)->transform())->GetWorldCorners(corners);
            spans.emplace_back(Camera::WorldToScreen(camera, corners[0]).x,
                               Camera::WorldToScreen(camera, corners[2]).x);
        }
        std::ranges::sort(spans);
        return spans;
    }
};

TEST_P(StripTest, CoverTheWindowThroughoutTheRun) {
    GameObject* bg = scene->Find(GetParam().bg);
    ASSERT_TRUE(bg);
    const AnimationClip* clip = bg->GetComponent<Animation>()->clip.get();
    ASSERT_TRUE(clip);
    std::vector<std::pair<GameObject*, const AnimationTrack*>> moved;
    for (const std::string& path : GetParam().strips) {
        Transform* found = bg->transform()->Find(path);
        ASSERT_TRUE(found) << path;
        GameObject* strip = found->gameObject();
        const AnimationTrack* slide = nullptr;
        for (const AnimationTrack& track : clip->tracks)
            if (track.path == path && track.property == "anchoredPosition.x") slide = &track;
        moved.emplace_back(strip, slide);
    }
    Screen::SetResolution(1024, 768);
    player.Step();
    {
        GameObject* ground = moved.back().first;
        Vector3 corners[4];
        static_cast<RectTransform*>(ground->GetChild(0)->transform())->GetWorldCorners(corners);
        EXPECT_LE(Camera::WorldToScreen(Canvas::RootCanvasOf(ground)->camera(), corners[0]).y, 0.5f)
            << ground->name << " reaches the bottom edge";
    }
    Screen::SetResolution(2560, 1080);
    player.Step();
    for (float t = 0; t <= clip->length; t += 0.05f)
        for (auto [strip, slide] : moved) {
            if (slide)
                static_cast<RectTransform*>(strip->transform())->anchoredPosition.x =
                    slide->curve.Evaluate(t);
            const auto spans = Spans(strip);
            ASSERT_FALSE(spans.empty());
            EXPECT_LE(spans.front().first, 0.5f) << strip->name << " at " << t << " s";
            float covered = spans.front().second;
            for (auto [left, right] : spans)  // each copy overlaps the one before: no seam between them
                if (left < covered - 0.5f) covered = std::max(covered, right);
            EXPECT_GE(covered, 2560 - 0.5f) << strip->name << " at " << t << " s";
            if (covered < 2559 || spans.front().first > 0.5f) return;  // one report is enough
        }
}

INSTANTIATE_TEST_SUITE_P(
    Runners, StripTest,
    testing::Values(Strips{"runner_jump", "Canvas/Step Base/Stage/Run/BG", {"Hills", "Road"}},
                    Strips{"runner_fly", "Canvas/Step Base/Stage/Fly/BG", {"Clouds", "Sea"}}),
    [](const testing::TestParamInfo<Strips>& info) { return std::string(info.param.scene); });

// A finger's press and slide, its point held `frames` frames along the way; the finger stays down.
void Slide(engine::Player& player, Vector2 from, Vector2 to, int frames = 12) {
    player.Press(from);
    player.Step();
    for (int i = 1; i <= frames; ++i) {
        player.MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        player.Step();
    }
}

struct DemoAtEveryShape : test::PlayedScene {
    DemoAtEveryShape() : PlayedScene("demo") {}
};

TEST_F(DemoAtEveryShape, TheBallStaysUnderTheFinger) {
    for (const Shape& shape : {Shape{1024, 768}, Shape{2400, 1080}, Shape{768, 1024}, Shape{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height);
        player.Step();
        const Vector2 from = ScreenOf("Canvas/Ball");
        const Vector2 to{0.3f * static_cast<float>(shape.width), 0.6f * static_cast<float>(shape.height)};
        Slide(player, from, to);
        const Vector2 at = ScreenOf("Canvas/Ball");
        EXPECT_NEAR(at.x, to.x, 1);
        EXPECT_NEAR(at.y, to.y, 1);
        player.Release();
        player.Step();
    }
}

struct LobbyAtEveryShape : test::PlayedScene {
    LobbyAtEveryShape() : PlayedScene("lobby") {}
};

TEST_F(LobbyAtEveryShape, ThePictureScrollsWithTheFinger) {
    const std::string entry = "Canvas/Scroll/Content/Bath";
    float way = -0.2f;  // of the screen's width; back and forth, away from the picture's ends
    for (const Shape& shape : {Shape{1024, 768}, Shape{2400, 1080}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetResolution(shape.width, shape.height);
        player.RunSeconds(2);  // any glide of the last slide has come to rest
        const Vector2 before = ScreenOf(entry);
        const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
        Slide(player, {0.5f * w, 0.3f * h}, {(0.5f + way) * w, 0.3f * h});
        EXPECT_NEAR(ScreenOf(entry).x - before.x, way * w, 1) << "the picture moves as far as the finger";
        EXPECT_NEAR(ScreenOf(entry).y, before.y, 0.5f);
        player.Release();
        player.Step();
        way = -way;
    }
}

}  // namespace
