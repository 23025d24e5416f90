/*
 * Checks the touch core that can serve two players on one screen. The divide mode sets a bound,
 * and the place where a touch goes down decides which player's events it gives. After that each of
 * the two touches keeps its own last position, from which its next movement is measured.
 */
#include "game/input/InputTouch2Player.h"

#include <gtest/gtest.h>

#include "engine/system/Input.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::Input;
using engine::Vector2;
using E = InputEvent;

TEST(InputTouch2PlayerTest, TheDivideModeSplitsTheScreenBetweenThePlayers) {
    struct Case {
        int divideMode;
        Vector2 touch;
        float bound;
        E down;
    };
    // The headless screen is 1920 × 1080.
    const Case cases[] = {
        {0, {100, 600}, 540, E::eTouch2Down},  {0, {1800, 500}, 540, E::eTouch1Down},
        {1, {1000, 100}, 960, E::eTouch2Down}, {1, {900, 1000}, 960, E::eTouch1Down},
        {-1, {1900, 1000}, 0, E::eTouch1Down},
    };
    // Mode 0 splits by height at 1080 / 2 = 540: y 600 is the second player's and y 500 the
    // first's, whatever x is. Mode 1 splits by width at 1920 / 2 = 960: x 1000 is the second's and
    // x 900 the first's. Mode -1 leaves the bound at 0 and gives even the far corner to the first
    // player.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "divideMode " << c.divideMode << " at " << c.touch.x << ", " << c.touch.y);
        // A new player, log and core for each case, so no touch or bound carries over.
        engine::Player player;
        EventLog log;
        auto* core =
            MakeCore<InputTouch2Player>(log, [&](InputTouch2Player& t) { t.divideMode = c.divideMode; });
        player.Tap(c.touch);
        EXPECT_FLOAT_EQ(core->bound, c.bound);
        E up = c.down == E::eTouch1Down ? E::eTouch1Up : E::eTouch2Up;
        EXPECT_EQ(log.Kinds(), (std::vector<E>{c.down, up}));
    }
}

TEST(InputTouch2PlayerTest, MovesReportTheMovementSinceTheTouchsLastEvent) {
    engine::Player player;
    EventLog log;
    auto* core = MakeCore<InputTouch2Player>(log, [](InputTouch2Player& t) { t.divideMode = -1; });
    player.Press({100, 100});
    player.Step();
    player.Step();  // still: no event
    player.MoveTo({130, 140});
    player.Step();
    player.Release();
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch1Move, E::eTouch1Up}));
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param1), {130, 140}));
    // (130, 140) minus (100, 100); the still frame in between neither sends an event nor changes
    // the recorded position.
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[1].param2), {30, 40}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(log.events[2].param2));
    EXPECT_TRUE(Near(core->position[0], {130, 140}));
}

TEST(InputTouch2PlayerTest, TheSecondTouchKeepsItsOwnPositionAndAThirdIsIgnored) {
    engine::Player player;
    EventLog log;
    // With the bound at x 960, the touch at 100 is the first player's and the one at 1500 the
    // second's.
    auto* core = MakeCore<InputTouch2Player>(log, [](InputTouch2Player& t) { t.divideMode = 1; });
    player.Press({100, 100});
    Input::SetPointerState(1, true, {1500, 500});
    player.Step();
    Input::SetPointerState(1, true, {1550, 520});
    // Goes down in the same frame as the second touch moves, so a third down would show up in the
    // log beside that move.
    Input::SetPointerState(2, true, {1700, 700});
    player.Step();
    ASSERT_EQ(log.Kinds(), (std::vector<E>{E::eTouch1Down, E::eTouch2Down, E::eTouch2Move}));
    // (1550, 520) minus (1500, 500). Measured from the first touch's position it would be (1450,
    // 420).
    EXPECT_TRUE(Near(InputInfo::AsVector2(log.events[2].param2), {50, 20}));
    EXPECT_TRUE(Near(core->position[0], {100, 100}));
    EXPECT_TRUE(Near(core->position[1], {1550, 520}));
}

}  // namespace
}  // namespace game::input_test
