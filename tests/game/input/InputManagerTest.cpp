/*
 * Drives a manager through a simulated pointer and checks what it passes to its three callbacks
 * and what it leaves for listeners further down the input chain. The fixture sets the callbacks,
 * runs a frame, then adds a recording listener at the later order game2. Gesture then feeds one
 * press, one move and one release through that chain.
 */
#include "game/input/InputManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/input/InputManagerBase.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::Vector2;

class InputManagerTest : public testing::Test {
  protected:
    InputManagerTest() {
        manager->SetCallback([this](Vector2 p) { downs.push_back(p); },
                             [this](Vector2 p) { ups.push_back(p); },
                             [this](Vector2 p) { moves.push_back(p); });
        player.Step();
        manager->input->AddEventListener(later.Listener(), InputOrder::game2);
    }

    // Each action gets its own frame, so it yields one down, one move and one up. The release
    // happens at the moved-to point, which is why the up reports (1700, 900) and not the press
    // point.
    void Gesture() {
        player.Press({1800, 1000});  // top right: the second player's corner when the screen is split
        player.Step();
        player.MoveTo({1700, 900});
        player.Step();
        player.Release();
        player.Step();
    }

    // Declared first because members initialise in declaration order: the player must exist before
    // the initialiser below creates the manager's object.
    engine::Player player;
    InputManager* manager = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    std::vector<Vector2> downs, ups, moves;
    EventLog later;
};

TEST_F(InputManagerTest, ItAddsAOnePlayerChainAndListensFirst) {
    ASSERT_TRUE(manager->input);
    EXPECT_EQ(manager->input->gameObject(), manager->gameObject());
    EXPECT_EQ(manager->input->divideMode, -1);
    EXPECT_EQ(manager->input->touchEventListenerDictionary.count(InputOrder::game1), 1u);
}

TEST_F(InputManagerTest, TheFirstPlayersFingerReachesTheCallbacksAndTheRestOfTheChain) {
    Gesture();
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_TRUE(Near(downs[0], {1800, 1000}));
    EXPECT_TRUE(Near(moves[0], {1700, 900}));
    EXPECT_TRUE(Near(ups[0], {1700, 900}));
    // The three are the down, the move and the up, each seen again at game2 after the manager has
    // had it.
    EXPECT_EQ(later.events.size(), 3u) << "the manager never consumes";
}

TEST_F(InputManagerTest, ADisabledManagerPassesEverythingOn) {
    manager->SetEnabled(false);
    Gesture();
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(ups.empty());
    EXPECT_EQ(later.events.size(), 3u);
}

TEST_F(InputManagerTest, TheSecondPlayersEventsAndOthersAreNotHandled) {
    for (InputEvent e : {InputEvent::eTouch2Down, InputEvent::eTouch2Up, InputEvent::eTouch2Move,
                         InputEvent::eTouchZoom, InputEvent::eTouchDragSelect}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Called directly, without a pointer, so kinds that a plain gesture does not produce are
        // covered too. False means the event goes on down the chain.
        EXPECT_FALSE(manager->TouchEventListener({e, Vector2{5, 5}, {}}));
    }
    EXPECT_TRUE(downs.empty() && ups.empty() && moves.empty());
}

}  // namespace
}  // namespace game::input_test
