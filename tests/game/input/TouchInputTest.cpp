/*
 * Checks the component that hands an object's touches to callbacks by way of a relay on the same
 * object. It takes a relay that is there or adds one, and hooks itself to that relay's three
 * events. Gestures then show which events get through, in which units, and what still happens
 * while it is disabled.
 */
#include "game/input/TouchInput.h"

#include <gtest/gtest.h>

#include "game/input/BaseTouchMove.h"
#include "tests/game/input/TouchFixture.h"

namespace game::input_test {
namespace {

class TouchInputTest : public TouchFixture {};

TEST_F(TouchInputTest, FindsOrAddsItsRelay) {
    for (bool relayFirst : {false, true}) {
        SCOPED_TRACE(relayFirst ? "relay already there" : "no relay yet");
        GameObject* go = Touchable(Hit::Image);
        BaseTouchMove* existing = relayFirst ? go->AddComponent<BaseTouchMove>() : nullptr;
        auto* input = go->AddComponent<TouchInput>();
        auto relays = go->GetComponents<BaseTouchMove>();
        ASSERT_EQ(relays.size(), 1u);
        EXPECT_EQ(input->touchMove.get(), relays[0]);
        if (existing) {
            EXPECT_EQ(relays[0], existing);
        }
        // Exactly one entry in each list: a second hook-up would make every touch arrive twice.
        EXPECT_EQ(relays[0]->touchDownCallback.size(), 1u);
        EXPECT_EQ(relays[0]->touchDragCallback.size(), 1u);
        EXPECT_EQ(relays[0]->touchUpCallback.size(), 1u);
    }
}

TEST_F(TouchInputTest, RelaysDownAndDragButNeverUp) {
    auto* input = Touchable(Hit::Collider, {500, 500})->AddComponent<TouchInput>();
    Recorder replaced, r;
    input->SetCallback(replaced.Down(), replaced.Drag(), replaced.Up());
    // The second call replaces the first set of callbacks instead of adding to it, so `replaced`
    // must stay empty.
    input->SetCallback(r.Down(), r.Drag(), r.Up());

    Gesture({500, 500}, {{510, 500}});

    ASSERT_EQ(r.downs.size(), 1u);
    // The down is a screen position while the drag below is a world movement, 10 pixels × 0.01
    // units = 0.1. Callers must not mix the two.
    EXPECT_TRUE(Near(r.downs[0], {500, 500, 0}));
    ASSERT_EQ(r.drags.size(), 1u);
    EXPECT_TRUE(Near(r.drags[0], {kTenPx, 0, 0}));
    // The pointer was released, yet the up callback given to SetCallback is not called.
    EXPECT_TRUE(r.ups.empty());
    EXPECT_TRUE(replaced.downs.empty());
    EXPECT_TRUE(replaced.drags.empty());
}

TEST_F(TouchInputTest, DisabledPassesNothingWhileTheRelayTracks) {
    auto* input = Touchable(Hit::Image, {500, 500})->AddComponent<TouchInput>();
    Recorder r;
    input->SetCallback(r.Down(), r.Drag(), r.Up());
    input->SetEnabled(false);

    Gesture({500, 500}, {{510, 500}});

    EXPECT_TRUE(r.downs.empty());
    EXPECT_TRUE(r.drags.empty());
    EXPECT_TRUE(r.ups.empty());
    // The relay is a separate component and stays enabled, so its last position still follows the
    // pointer to the end of the drag.
    EXPECT_TRUE(Near(input->touchMove->prevPos, World({510, 500})));
}

}  // namespace
}  // namespace game::input_test
