/*
 * Checks which UI elements lie under a screen point and in what order, calling RaycastUI directly
 * instead of going through pointer events. Hits come front to back, so comparing the name of the
 * first one tells which of several overlapping elements wins.
 */
#include "engine/ui/PointerRaycaster.h"

#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

class PointerRaycasterTest : public UiFixture {
  protected:
    std::string TopAt(Vector2 screen) {
        auto hits = PointerRaycaster::RaycastUI(screen);
        // An empty result is handled first, since front() on an empty list is undefined.
        return hits.empty() ? "none" : hits.front().gameObject->name;
    }
};

TEST_F(PointerRaycasterTest, LaterSiblingIsHitFirst) {
    MakeImage("First", {500, 500}, {200, 200});
    MakeImage("Second", {550, 500}, {200, 200});
    struct Case {
        Vector2 at;
        const char* top;
    };
    // First spans 400 to 600 and Second 450 to 650, so 540 lies in both, 420 and 640 in one, and
    // 700 in neither.
    for (Case c : {Case{{420, 500}, "First"}, Case{{540, 500}, "Second"}, Case{{640, 500}, "Second"},
                   Case{{700, 500}, "none"}})
        EXPECT_EQ(TopAt(c.at), c.top) << c.at.x;
    auto hits = PointerRaycaster::RaycastUI({540, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject->name, "First");
}

TEST_F(PointerRaycasterTest, SkipsWhatCannotBeHit) {
    MakeImage("Bottom", {500, 500}, {200, 200});
    // This image and the next two come after Bottom and would be hit first if the one setting
    // changed on them were ignored.
    MakeImage("NoTarget", {500, 500}, {200, 200})->raycastTarget = false;
    MakeImage("Inactive", {500, 500}, {200, 200})->gameObject()->SetActive(false);
    MakeImage("Disabled", {500, 500}, {200, 200})->SetEnabled(false);
    EXPECT_EQ(TopAt({500, 500}), "Bottom");
    canvas->SetEnabled(false);
    EXPECT_EQ(TopAt({500, 500}), "none");
}

TEST_F(PointerRaycasterTest, HigherCanvasSortingOrderIsHitFirst) {
    MakeImage("Low", {500, 500}, {200, 200});
    GameObject* second = GameObject::Create("Overlay", nullptr, true);
    second->AddComponent<Canvas>()->sortingOrder = 5;
    MakeImage("High", {500, 500}, {200, 200}, second);
    EXPECT_EQ(TopAt({500, 500}), "High");
    // The new order counts at the next raycast, without a step.
    canvas->sortingOrder = 10;
    EXPECT_EQ(TopAt({500, 500}), "Low");
}

TEST_F(PointerRaycasterTest, ScrollViewportClipsItsContent) {
    GameObject* view = Rect("View", {500, 500}, {200, 200});
    // The view spans 400 to 600 across, the row 200 to 800.
    view->AddComponent<ScrollRect>();
    MakeImage("Row", {500, 500}, {600, 50}, view);  // wider than the view
    EXPECT_EQ(TopAt({550, 500}), "Row");
    EXPECT_EQ(TopAt({700, 500}), "none");  // on the row but outside the viewport
}

TEST_F(PointerRaycasterTest, HitsFollowACameraThatMoved) {
    MakeImage("Image", {500, 500}, {100, 100});
    camera->transform()->SetPosition({3, 2, -10});
    player.Step();  // the canvas follows the camera
    EXPECT_EQ(TopAt({500, 500}), "Image");
}

}  // namespace
}  // namespace engine::ui_test
