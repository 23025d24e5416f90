/*
 * Checks the size, scale and scale factor that a canvas takes from the screen and the camera. The
 * tests change the screen, the camera or the hierarchy, step the player so that the canvas lays
 * itself out again, then read its transform; the two table tests also project its corners back to
 * pixels.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/Screen.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

using CanvasTest = UiFixture;

TEST_F(CanvasTest, MatchesTheScreenHeight) {
    struct Case {
        int width, height;
        float cameraSize;
        Vector2 size;
        float scale, scaleFactor;
    };
    // For 1024×768 at camera size 5.4 the factor is 768 / 1080 = 0.711, the width 1024 / 0.711 =
    // 1440, and the scale 2 × 5.4 / 1080 = 0.01 world units per UI unit.
    const Case cases[] = {
        {1920, 1080, 5.4f, {1920, 1080}, 0.01f, 1.f},
        {1024, 768, 5.4f, {1440, 1080}, 0.01f, 768.f / 1080},
        {2960, 1440, 5.4f, {2220, 1080}, 0.01f, 1440.f / 1080},
        {1920, 1080, 10.8f, {1920, 1080}, 0.02f, 1.f},
    };
    auto* rt = static_cast<RectTransform*>(canvasObject->transform());
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        camera->orthographicSize = c.cameraSize;
        player.Step();
        EXPECT_NEAR(rt->rect().width, c.size.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(rt->rect().height, c.size.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rt->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(rt->localScale().y, c.scale);
        EXPECT_FLOAT_EQ(canvas->scaleFactor, c.scaleFactor);
        // The canvas's top edge is the top of the screen.
        Vector3 corners[4];
        // Corners run bottom left, top left, top right, bottom right, so corner 1 gives the top
        // edge and corner 2 the right one.
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(camera->WorldToScreenPoint(corners[1]).y, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(camera->WorldToScreenPoint(corners[2]).x, static_cast<float>(c.width), 1e-2f);
    }
}

TEST_F(CanvasTest, FitInsideKeepsTheReferenceAreaOnScreen) {
    struct Case {
        int width, height;
        float cameraFitWidth;
        Vector2 size;
        float scale, scaleFactor;
    };
    // With the camera fitted to the same area the scale stays 0.01; alone, the canvas shrinks to fit.
    const Case cases[] = {
        {1920, 1080, 19.2f, {1920, 1080}, 0.01f, 1.f},
        {1280, 720, 19.2f, {1920, 1080}, 0.01f, 720.f / 1080},
        {1024, 768, 19.2f, {1920, 1440}, 0.01f, 768.f / 1440},
        {768, 1024, 19.2f, {1920, 2560}, 0.01f, 1024.f / 2560},
        {2400, 1080, 19.2f, {2400, 1080}, 0.01f, 1.f},
        {1024, 768, 0, {1920, 1440}, 0.0075f, 768.f / 1440},
    };
    // The smaller of width / 1920 and height / 1080 sets the factor. For 1024×768 that is 0.533,
    // so the canvas is 768 / 0.533 = 1440 high. The fitted camera sees 19.2 × 3/4 = 14.4 units of
    // height, which gives a scale of 0.01; the unfitted one sees 10.8, which gives 0.0075.
    canvas->scaleMode = Canvas::ScaleMode::FitInside;
    // Made before the loop changes the screen, because Rect turns pixels into a position through
    // the camera as it is now.
    GameObject* area = Rect("Play Area", kCentre, {1920, 1080});
    auto* rt = static_cast<RectTransform*>(canvasObject->transform());
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        camera->fitWidth = c.cameraFitWidth;
        player.Step();
        EXPECT_NEAR(rt->rect().width, c.size.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(rt->rect().height, c.size.y, 1e-2f) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rt->localScale().x, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(canvas->scaleFactor, c.scaleFactor) << c.width << "x" << c.height;
        // The canvas covers the screen, the play area lies inside it and touches two of its sides.
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(camera->WorldToScreenPoint(corners[1]).y, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(camera->WorldToScreenPoint(corners[2]).x, static_cast<float>(c.width), 1e-2f);
        static_cast<RectTransform*>(area->transform())->GetWorldCorners(corners);
        const Vector3 low = camera->WorldToScreenPoint(corners[0]),
                      high = camera->WorldToScreenPoint(corners[2]);
        EXPECT_GE(low.x, -1e-2f);
        EXPECT_GE(low.y, -1e-2f);
        EXPECT_LE(high.x, c.width + 1e-2f);
        EXPECT_LE(high.y, c.height + 1e-2f);
        // The area is centred, so a zero gap at one low side means the opposite side touches as
        // well. On 1024×768 the low corner lies at (0, 96).
        EXPECT_NEAR(std::min(low.x, low.y), 0.f, 1e-2f) << c.width << "x" << c.height;
    }
}

TEST_F(CanvasTest, CentresOnTheCamera) {
    camera->transform()->SetPosition({4, -2, -10});
    // The step lets the canvas follow the camera before its position is read.
    player.Step();
    Vector3 p = canvasObject->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.y, -2);
}

TEST_F(CanvasTest, NestedCanvasKeepsItsOwnLayout) {
    GameObject* inner = Rect("Inner", {960, 540}, {300, 200});
    // A root canvas would be resized to the screen; one under another canvas keeps its 300×200
    // size and unit scale.
    inner->AddComponent<Canvas>();
    player.Step();
    auto* rt = static_cast<RectTransform*>(inner->transform());
    EXPECT_EQ(rt->rect().size(), (Vector2{300, 200}));
    EXPECT_EQ(rt->localScale(), Vector3::one());
}

}  // namespace
}  // namespace engine::ui_test
