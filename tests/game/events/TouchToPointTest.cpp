/*
 * Checks a piece that is dragged to a target and judged when the finger lifts: over the target it
 * snaps on and completes, elsewhere it jumps back to its start. The first fixture has one apple
 * and one goal and covers overlap, scales, axis locks and repeated drops; the second has two seeds
 * and two places and covers which place is free. Carry moves a piece with the finger down and Lift
 * lets go, so whatever is checked between them is the state during the drag.
 */
#include "game/events/TouchToPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kStart{700, 540};
constexpr Vector2 kGoal{1300, 540};

class TouchToPointTest : public ToolFixture {
  protected:
    // The two scale values differ, so a test can tell the apple's swelling (1.5) from the goal's
    // (2). Both are set before activation, like the target and the effect.
    void Make(bool finishHide = true) {
        goal = Piece("Goal", kGoal);
        mark = MarkOnFinish(goal);
        goal->SetActive(true);
        apple = Piece("Apple", kStart);
        point = apple->AddComponent<TouchToPoint>();
        point->target = goal;
        point->selfScaleValue = 1.5f;
        point->targetScaleValue = 2;
        point->finishHide = finishHide;
        point->successEffect = EffectTemplate();
        Sound(apple, SoundEvent::EventType::complete);
        apple->SetActive(true);
        CountClears(point);
    }

    GameObject* goal = nullptr;
    GameObject* mark = nullptr;
    GameObject* apple = nullptr;
    TouchToPoint* point = nullptr;
};

TEST_F(TouchToPointTest, DefaultsAndLayers) {
    TouchToPoint fresh;
    EXPECT_EQ(fresh.selfScaleValue, 1);
    EXPECT_EQ(fresh.targetScaleValue, 1);
    EXPECT_TRUE(fresh.finishHide);
    EXPECT_FALSE(fresh.moveLockX);
    EXPECT_FALSE(fresh.moveLockY);
    Make();
    EXPECT_EQ(apple->layer, engine::Settings::LayerIndex("Trigger"));
    EXPECT_EQ(goal->layer, engine::Settings::LayerIndex("Target"));
    EXPECT_TRUE(point->touchMove);
    EXPECT_FALSE(point->touchMove->useMove) << "it moves itself, with the axis locks";
}

struct DropCase {
    const char* name;
    // Two pieces 100 px wide overlap while their centres are less than 100 px apart: 95 leaves an
    // overlap of 5 px, 110 a gap of 10.
    float shortPx;  // how far left of the goal's centre the apple is let go (both are 100 px wide)
    bool enabled;
    bool completes;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class TouchToPointDropTest : public TouchToPointTest, public testing::WithParamInterface<DropCase> {};

TEST_P(TouchToPointDropTest, OverTheTargetCompletesElsewhereJumpsBack) {
    Make();
    // Disabling the component does not stop a drop from completing, as the last row of the cases
    // expects.
    point->SetEnabled(GetParam().enabled);
    Carry(kStart, kGoal - Vector2{GetParam().shortPx, 0});
    Lift();

    if (GetParam().completes) {
        EXPECT_TRUE(Near(apple->transform()->position(), goal->transform()->position())) << "snapped on";
        EXPECT_FALSE(apple->activeSelf());
        EXPECT_TRUE(mark->activeSelf()) << "the target's touch target finished";
        // The goal was swollen to 2 while the apple was over it, so completing has to put its
        // scale back.
        EXPECT_EQ(goal->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(Plays(), 1);
        ASSERT_TRUE(point->effectCreate);
        EXPECT_TRUE(point->effectCreate->activeSelf());
        EXPECT_TRUE(Near(point->effectCreate->transform()->position(), World(kGoal) + Vector3{0, 0, -5}));
        EXPECT_EQ(clears, 1);
        EXPECT_EQ(cleared, point);
    } else {
        EXPECT_TRUE(Near(apple->transform()->position(), World(kStart))) << "back at once";
        EXPECT_TRUE(apple->activeSelf());
        EXPECT_FALSE(mark->activeSelf());
        EXPECT_EQ(Plays(), 0);
        // The effect copy exists even when the drop misses; it is only left hidden.
        ASSERT_TRUE(point->effectCreate);
        EXPECT_FALSE(point->effectCreate->activeSelf());
        EXPECT_EQ(clears, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchToPointDropTest,
                         testing::Values(DropCase{"OnTheCentre", 0, true, true},
                                         DropCase{"EdgeJustOverlapping", 95, true, true},
                                         DropCase{"JustOutside", 110, true, false},
                                         DropCase{"DisabledStillCompletes", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchToPointTest, OverTheTargetAndBackOffRestoresBothScalesThenJumpsBack) {
    Make();
    // One press has to span both legs, the way on and the way off, so the press, the moves and the
    // lift are called separately here.
    player.Press(kStart);
    player.Step();
    MoveOn(kStart, kGoal);
    EXPECT_TRUE(point->isCollision);
    EXPECT_EQ(apple->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(goal->transform()->localScale(), (Vector3{2, 2, 2}));

    // Swollen, the apple is 150 px wide and the goal 200, so they touch up to 175 px between
    // centres. This point is 400 px to the left, well past that.
    MoveOn(kGoal, {900, 300});
    EXPECT_FALSE(point->isCollision);
    EXPECT_EQ(apple->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(goal->transform()->localScale(), (Vector3{1, 1, 1}));
    Lift();
    EXPECT_TRUE(Near(apple->transform()->position(), World(kStart)));
    EXPECT_EQ(clears, 0);
}

TEST_F(TouchToPointTest, WithoutFinishHideItStaysSwollenOnTheTargetAndCompletesAgain) {
    Make(false);
    Carry(kStart, kGoal);
    Lift();
    EXPECT_TRUE(apple->activeSelf());
    // The apple never left the goal, so nothing has set its scale back.
    EXPECT_EQ(apple->transform()->localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(clears, 1);

    // The second drag ends 20 px off centre, still over the goal. It snaps back to the centre and
    // counts as a new completion, so clears and sounds both reach 2.
    Carry(kGoal, kGoal + Vector2{20, 0});
    Lift();
    EXPECT_TRUE(Near(apple->transform()->position(), World(kGoal)));
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(Plays(), 2);
}

struct LockCase {
    const char* name;
    bool lockX, lockY;
    Vector2 movedPx;  // of a drag by (50, 30) px
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class TouchToPointLockTest : public TouchToPointTest, public testing::WithParamInterface<LockCase> {};

TEST_P(TouchToPointLockTest, ADiagonalDragMovesOnlyAlongTheFreeAxes) {
    Make();
    point->moveLockX = GetParam().lockX;
    point->moveLockY = GetParam().lockY;
    // There is no Lift here: let go away from the goal, the apple would jump back to its start and
    // the distance moved could not be read.
    Carry(kStart, kStart + Vector2{50, 30});
    const Vector2 moved = GetParam().movedPx * kPx;
    EXPECT_TRUE(Near(apple->transform()->position(), World(kStart) + Vector3{moved.x, moved.y, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchToPointLockTest,
                         testing::Values(LockCase{"Free", false, false, {50, 30}},
                                         LockCase{"LockX", true, false, {0, 30}},
                                         LockCase{"LockY", false, true, {50, 0}},
                                         LockCase{"Both", true, true, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A thing with several places: let go over any free one it snaps there and completes; a place that has
// taken one thing takes no other, and a thing let go short shakes its head with its miss sound.
class TouchToPointPlacesTest : public ToolFixture {
  protected:
    // The rows are 500 px apart, so a piece 100 px wide can be over one place at most and a drop
    // is never ambiguous.
    static constexpr Vector2 kPlaces[] = {{1300, 300}, {1300, 800}};
    static constexpr Vector2 kSeeds[] = {{500, 300}, {500, 800}};
    TouchToPointPlacesTest() {
        for (int i = 0; i < 2; ++i) {
            places[i] = Piece("Place " + std::to_string(i + 1), kPlaces[i]);
            marks[i] = MarkOnFinish(places[i]);
            places[i]->SetActive(true);
        }
        // The seeds get a loop of their own because each one refers to both places, which must
        // exist by then.
        for (int i = 0; i < 2; ++i) {
            seeds[i] = Piece("Seed " + std::to_string(i + 1), kSeeds[i]);
            auto* point = seeds[i]->AddComponent<TouchToPoint>();
            point->target = places[0];
            // Either seed may go to either place: the first is its `target`, the second comes from
            // this list.
            point->moreTargets = {places[1]};
            point->missClip = std::make_shared<engine::AudioClip>();
            point->missClip->length = 0.1f;
            Sound(seeds[i], SoundEvent::EventType::complete);
            seeds[i]->SetActive(true);
            CountClears(point);
        }
    }
    void Drop(Vector2 from, Vector2 to) {
        Carry(from, to);
        Lift();
    }
    GameObject* places[2] = {};
    GameObject* marks[2] = {};
    GameObject* seeds[2] = {};
};

TEST_F(TouchToPointPlacesTest, AnyFreePlaceTakesItAndATakenPlaceTakesNoOther) {
    // This drop goes to the entry of moreTargets, not to `target`, so it fails if only `target` is
    // looked at.
    Drop(kSeeds[0], kPlaces[1]);  // the first seed to the second place
    EXPECT_FALSE(seeds[0]->activeSelf());
    EXPECT_TRUE(marks[1]->activeSelf()) << "that place is finished";
    EXPECT_FALSE(marks[0]->activeSelf());
    EXPECT_TRUE(Near(seeds[0]->transform()->position(), World(kPlaces[1]))) << "snapped onto it";
    EXPECT_EQ(clears, 1);

    // Taken after the first seed has completed, so that its completion sound is not counted with
    // the second seed's miss.
    const int sounds = Plays();
    Drop(kSeeds[1], kPlaces[1]);  // taken
    EXPECT_TRUE(seeds[1]->activeSelf());
    EXPECT_TRUE(Near(seeds[1]->transform()->position(), World(kSeeds[1]))) << "back to its start";
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Plays(), sounds + 1) << "the miss sound";
    // The shake is read while it runs and again a second later. Taking the absolute value makes
    // the check hold for a turn to either side.
    player.Step(5);
    EXPECT_GT(std::abs(seeds[1]->transform()->localEulerAngles().z), 0.5f) << "a shake of the head";
    player.RunSeconds(1);
    EXPECT_EQ(seeds[1]->transform()->localEulerAngles().z, 0) << "still again";

    // A refused seed can be picked up again from its start, and the place taken by the first seed
    // does not block the other one.
    Drop(kSeeds[1], kPlaces[0]);  // the first place is still free
    EXPECT_FALSE(seeds[1]->activeSelf());
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_EQ(clears, 2);
}
}  // namespace
}  // namespace game::tool_test
