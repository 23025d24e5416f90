/*
 * Feeds raw pointer, mouse, key and scroll reports to Input and checks what the game can ask for
 * in each frame. Reports only gather until a frame begins; that frame turns them into touches,
 * phases and down or up edges. Some tests go through Player and its Step, others call Input's
 * setters and BeginFrame directly to control exactly which reports share a frame. An edge lasts a
 * single frame, so the checks must come right after the frame they are about.
 */
#include "engine/system/Input.h"

#include <gtest/gtest.h>

#include "engine/platform/Player.h"

namespace engine {
namespace {

// The player is built anew for each test, also for those that never use it by name.
class InputTest : public testing::Test {
  protected:
    Player player;
};

// Walks one finger through its life, one row a frame, and checks the touch and the mouse derived
// from it side by side.
TEST_F(InputTest, TouchPhasesOverAPressMoveRelease) {
    enum Action { Press, Move, Stay, Release, Idle };
    struct Row {
        Action action;
        Vector2 at;
        int touches;
        // Not looked at when touches is 0, so the Began in the Idle row is only a filler.
        TouchPhase phase;
        Vector2 delta;
        bool mouseDown, mouseHeld, mouseUp;
    };
    // Each delta is this position less the last one: (130 - 100, 180 - 200) gives (30, -20). On
    // the release frame the touch is still listed, as Ended, while the button is no longer held;
    // one frame later the touch is gone.
    const Row rows[] = {
        {Press, {100, 200}, 1, TouchPhase::Began, {0, 0}, true, true, false},
        {Move, {130, 180}, 1, TouchPhase::Moved, {30, -20}, false, true, false},
        {Stay, {130, 180}, 1, TouchPhase::Stationary, {0, 0}, false, true, false},
        {Move, {150, 180}, 1, TouchPhase::Moved, {20, 0}, false, true, false},
        {Release, {150, 180}, 1, TouchPhase::Ended, {0, 0}, false, false, true},
        {Idle, {150, 180}, 0, TouchPhase::Began, {0, 0}, false, false, false},
    };
    int line = 0;
    for (const Row& r : rows) {
        ++line;
        // Stay and Idle report nothing, which is how a finger at rest and an empty screen look to
        // Input.
        if (r.action == Press) player.Press(r.at);
        if (r.action == Move) player.MoveTo(r.at);
        if (r.action == Release) player.Release();
        player.Step();
        ASSERT_EQ(Input::touchCount(), r.touches) << "row " << line;
        if (r.touches) {
            Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 0) << "row " << line;
            EXPECT_EQ(t.phase, r.phase) << "row " << line;
            EXPECT_EQ(t.position, r.at) << "row " << line;
            EXPECT_EQ(t.deltaPosition, r.delta) << "row " << line;
        }
        EXPECT_EQ(Input::GetMouseButtonDown(0), r.mouseDown) << "row " << line;
        EXPECT_EQ(Input::GetMouseButton(0), r.mouseHeld) << "row " << line;
        EXPECT_EQ(Input::GetMouseButtonUp(0), r.mouseUp) << "row " << line;
        // Checked in the Idle row too: the mouse stays where the finger left it.
        EXPECT_EQ(Input::mousePosition(), Vector3(r.at)) << "row " << line;
    }
}

// Press and release arrive before the same frame. Input spreads them over two, Began and then
// Ended, so a game that looks once a frame cannot miss the tap.
TEST_F(InputTest, PressAndReleaseBetweenFramesStillShowsATouch) {
    Input::SetPointerState(3, true, {10, 10});
    Input::SetPointerState(3, false, {10, 10});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A cancelled touch gets one last frame with its own phase, so a game can tell it from a finger
// that was lifted.
TEST_F(InputTest, CanceledTouchEndsAsCanceled) {
    Input::SetPointerState(0, true, {10, 10});
    Input::BeginFrame();
    Input::CancelPointer(0);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Finger 5 came down before finger 2 and keeps index 0, so the order follows time and not the
// finger's number.
TEST_F(InputTest, TouchesKeepTheOrderTheyBegan) {
    Input::SetPointerState(5, true, {1, 1});
    Input::BeginFrame();
    Input::SetPointerState(2, true, {2, 2});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1));  // touch 0 drives the mouse
}

// The second press lands 5 pixels from the first and soon after it, so it counts as tap 2. After
// the wait the count starts again at 1, though the place is the same.
TEST_F(InputTest, QuickTapsCountUp) {
    player.Tap({300, 300});
    player.Press({305, 300});
    player.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    player.Release();
    player.Step(60);  // a second later
    player.Press({305, 300});
    player.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, MouseWithoutTouchSimulation) {
    // With this off, a touch no longer acts as the mouse, and only SetMouseState moves it or
    // presses its buttons.
    Input::simulateMouseWithTouches = false;
    player.Press({50, 50});
    player.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    // One bit for each button: 0b10 has bit 1 set, so button 1 is down and button 0 is not.
    Input::SetMouseState({70, 80}, 0b10);
    player.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(70, 80));
    Input::SetMouseState({70, 80}, 0);
    player.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, KeyEdgesAndScroll) {
    struct Row {
        int report;  // -1: nothing, 0: up, 1: down
        bool down, held, up;
    };
    // One press over four frames: the down edge, held without a new report, the up edge, then
    // nothing. The second row shows that a key stays down until it is reported up.
    const Row rows[] = {
        {1, true, true, false}, {-1, false, true, false}, {0, false, false, true}, {-1, false, false, false}};
    int line = 0;
    for (const Row& r : rows) {
        ++line;
        if (r.report >= 0) Input::SetKeyState(KeyCode::Escape, r.report == 1);
        Input::BeginFrame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), r.down) << "row " << line;
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), r.held) << "row " << line;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), r.up) << "row " << line;
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    }
    // Deltas that arrive before the same frame add up, 1 + 2 = 3, and the next frame starts again
    // from zero.
    Input::AddScrollDelta({0, 1});
    Input::AddScrollDelta({0, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine
