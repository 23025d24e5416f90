/*
 * Checks the one-player touch core, where one finger gives down, move and up, and a second finger
 * turns later movement into zoom. The core keeps two position slots, and its index tells which
 * slot touch 0 uses. The tests step one frame per pointer change, because events come from
 * comparing a frame with the one before.
 */
#include "game/input/InputTouch.h"

#include <gtest/gtest.h>

#include "engine/system/Input.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::Input;
using E = InputEvent;

class InputTouchTest : public testing::Test {
  protected:
    engine::Player player;
    EventLog log;
    // Starts at 1, not 0, so that the first test can tell that the core itself resets it in the
    // first frame.
    InputTouch* core = MakeCore<InputTouch>(log, [](InputTouch& t) { t.index = 1; });
};

TEST_F(InputTouchTest, OneFingerIsTheFirstPlayersDownMoveAndUp) {
    player.Press({100, 100});
    player.Step();
    EXPECT_EQ(core->index, 0) << "the first frame starts with touch 0 in slot 0";
    player.Step();
    player.MoveTo({90, 120});
    player.Step();
    player.Release();
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch1Move, E::eTouch1Up}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param2), {-10, 20}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[2].param1), {90, 120}));
}

// The fingers are 300, then 400, then 350 pixels apart. Zoom is the change in that distance over
// 1000: +100 gives 0.1 and -50 gives -0.05.
TEST_F(InputTouchTest, ASecondFingerGivesASecondDownThenZoomsByTheSpread) {
    player.Press({100, 100});
    player.Step();
    Input::SetPointerState(1, true, {400, 100});
    player.Step();
    Input::SetPointerState(1, true, {500, 100});  // 100 pixels wider apart
    player.Step();
    Input::SetPointerState(1, true, {450, 100});  // 50 pixels closer
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch2Down, E::eTouchZoom, E::eTouchZoom}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param1), {400, 100}));
    EXPECT_NEAR(InputInfo::AsFloat(log.events[2].param1), 0.1f, 1e-5f);
    EXPECT_NEAR(InputInfo::AsFloat(log.events[3].param1), -0.05f, 1e-5f);
}

TEST_F(InputTouchTest, LiftingTheFirstOfTwoFingersSwapsTheSlots) {
    player.Press({100, 100});
    // Set before the step, so both touches begin in the same frame; touch 0 then lands in slot 1
    // and touch 1 in slot 0.
    Input::SetPointerState(1, true, {400, 100});
    player.Step();
    EXPECT_EQ(core->index, 1) << "touch 0 began beside another";
    EXPECT_TRUE(Near(core->position[1], {100, 100}));
    EXPECT_TRUE(Near(core->position[0], {400, 100}));
    // Drops what the two presses logged, so the check at the end sees just the lift.
    log.events.clear();
    player.Release();
    player.Step();
    EXPECT_EQ(core->index, 0);
    // One finger is still down, so the lift must not be reported as the player's up.
    EXPECT_TRUE(log.events.empty());
}

}  // namespace
}  // namespace game::input_test
