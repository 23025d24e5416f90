/*
 * Checks how a vertical list moves under drags, the wheel and direct positioning, and how it
 * behaves at its ends. The fixture builds the list anew for each test; the tests drive it through
 * the player, the input or the scroll component and read the content's offset with y().
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/system/Input.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui_test {
namespace {

// A 400×400 vertical list viewport centred at (960, 540) with 1200-unit-high content, its top at the top.
class ScrollRectTest : public UiFixture {
  protected:
    ScrollRectTest() {
        GameObject* viewObject = Rect("View", kCentre, {400, 400});
        viewObject->AddComponent<Image>();
        scroll = viewObject->AddComponent<ScrollRect>();
        GameObject* contentObject = GameObject::Create("Content", viewObject, true);
        content = static_cast<RectTransform*>(contentObject->transform());
        // The content hangs from the viewport's top edge by its own top, so y is 0 at the top of
        // the list and grows as the content moves up, to 1200 - 400 = 800 at the bottom. The zero
        // in sizeDelta keeps it as wide as the viewport.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this] { ++changes; });
        // One step lets the layout settle before a test reads or drags anything.
        player.Step();
    }
    float y() const { return content->anchoredPosition.y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int changes = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongItsAxis) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->inertia = false;
    player.Drag({{960, 540}, {1000, 740}}, 4);
    EXPECT_NEAR(y(), 200, 1e-3f);  // 200 pixels are 200 UI units on this screen
    // The drag also went 40 pixels sideways, but horizontal is off.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.f / 800, 1e-4f);
    EXPECT_GT(changes, 0);
    player.Step(10);
    EXPECT_NEAR(y(), 200, 1e-3f);  // no inertia: it stays
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    struct Case {
        float normalized, y;
    };
    // y is (1 - normalized) × 800, so 0.25 gives 600.
    for (Case c : {Case{0, 800}, Case{0.5f, 400}, Case{1, 0}, Case{0.25f, 600}}) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(y(), c.y, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
}

TEST_F(ScrollRectTest, WheelUpShowsWhatLiesAbove) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    // One unit of wheel then moves the content by 50, from 400 to 350, towards the top.
    scroll->scrollSensitivity = 50;
    Input::SetMouseState(kCentre, 0);
    Input::AddScrollDelta({0, 1});
    player.Step();
    EXPECT_NEAR(y(), 350, 1e-3f);
    Input::SetMouseState({100, 100}, 0);  // off the list
    Input::AddScrollDelta({0, 1});
    player.Step();
    EXPECT_NEAR(y(), 350, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticEndSpringsBack) {
    player.Press(kCentre);
    player.Step();
    player.MoveTo({960, 340});  // pull the top 200 pixels down: past the end
    player.Step();
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // resisted
    player.Release();
    player.Step();
    // Within this second the spring must bring the content back to within 0.05 of the end and the
    // velocity to zero.
    player.RunSeconds(1);
    EXPECT_NEAR(y(), 0, 0.05f);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnd) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The same 200-pixel pull as in the elastic test, but here y stays at 0.
    player.Drag({{960, 540}, {960, 340}}, 2);
    EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ReleaseKeepsVelocityAndSlowsDown) {
    player.Drag({{960, 400}, {960, 600}}, 4);  // 50 pixels a frame
    float released = y();
    EXPECT_GT(scroll->velocity.y, 0);
    player.Step(5);
    float coasted = y();
    EXPECT_GT(coasted, released);
    // Taken while the list still coasts, so that the comparison five frames later shows it
    // slowing.
    float speed = scroll->velocity.y;
    player.Step(5);
    EXPECT_LT(scroll->velocity.y, speed);
    player.RunSeconds(5);
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
    EXPECT_LE(y(), 800.01f);  // came to rest inside the ends
}

}  // namespace
}  // namespace engine::ui_test
