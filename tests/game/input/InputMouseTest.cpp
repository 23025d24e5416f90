/*
 * Feeds mouse states to the mouse core frame by frame and compares the logged events with what is
 * expected. The left button gives first-player events, the right button second-player events and
 * the wheel zoom events. A position event carries the position in param1 and, where it has one,
 * the movement since the last recorded position in param2.
 */
#include "game/input/InputMouse.h"

#include <gtest/gtest.h>

#include "engine/system/Input.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::Input;
using engine::Vector2;
using E = InputEvent;

class InputMouseTest : public testing::Test {
  protected:
    engine::Player player;
    EventLog log;
    // The log is declared above because MakeCore needs it here; the empty function means that the
    // core runs with its default settings.
    InputMouse* mouse = MakeCore<InputMouse>(log, [](InputMouse&) {});
};

TEST_F(InputMouseTest, AClickWithoutMotionIsDownThenUpWithoutMove) {
    player.Tap({300, 200});
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch1Up}));
    // The down's movement is measured from the last recorded position (the origin at first).
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[0].param1), {300, 200}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[0].param2), {300, 200}));
    // The up comes at the same place as the down, so the movement left to report is zero.
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param2), {0, 0}));
    EXPECT_FALSE(mouse->buttonDown[0]);
}

TEST_F(InputMouseTest, DraggingGivesOneMovePerFrameThePointerMoved) {
    player.Press({100, 100});
    player.Step();
    player.MoveTo({110, 100});
    player.Step();
    EXPECT_TRUE(mouse->buttonDown[0]);
    player.Step();  // still: no move
    player.MoveTo({130, 90});
    player.Step();
    player.Release();
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch1Move, E::eTouch1Move, E::eTouch1Up}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param1), {110, 100}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param2), {10, 0}));
    // Measured from the previous move and not from the press: (130, 90) minus (110, 100).
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[2].param2), {20, -10}));
    EXPECT_TRUE(Near(mouse->mousePosition, {130, 90}));
}

TEST_F(InputMouseTest, TheRightButtonIsTheSecondPlayer) {
    player.Step();
    // The second argument is a bit mask of held buttons, so 0b10 is the second button without the
    // first.
    Input::SetMouseState({50, 60}, 0b10);
    player.Step();
    Input::SetMouseState({70, 60}, 0b10);
    player.Step();
    Input::SetMouseState({70, 60}, 0);
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch2Down, E::eTouch2Move, E::eTouch2Up}));
    // Unlike the first player's down, this one carries no movement at all, so reading param2 as a
    // vector would be wrong here.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(log.events[0].param2));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param2), {20, 0}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[2].param1), {70, 60}));
}

TEST_F(InputMouseTest, TheWheelZoomsByAFifthOfItsAxis) {
    struct Case {
        float axis;
        std::vector<E> kinds;
        float zoom;
    };
    // 0.5 × 0.2 gives 0.1 and -1 × 0.2 gives -0.2, so the sign is kept. An axis of 0 must give no
    // event, not a zoom of 0.
    const Case cases[] = {{0.5f, {E::eTouchZoom}, 0.1f}, {-1.f, {E::eTouchZoom}, -0.2f}, {0.f, {}, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // The cases share one core and one log, so the events of the case before must go or the
        // kinds would not match.
        log.events.clear();
        Input::AddScrollDelta({0, c.axis});
        player.Step();
        ASSERT_EQ(log.Kinds(), c.kinds);
        if (!c.kinds.empty()) {
            EXPECT_FLOAT_EQ(InputInfo::AsFloat(log.events[0].param1), c.zoom);
        }
    }
}

}  // namespace
}  // namespace game::input_test
