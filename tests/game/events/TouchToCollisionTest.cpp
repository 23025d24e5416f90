/*
 * Checks a draggable piece that completes the moment it touches its target, while the finger is
 * still down. Make builds the goal, the bee and a one-second dance, and the tests then drag the
 * bee or move the goal and read the complete flag, the sounds and the clear count. Fields are
 * filled in before SetActive(true), so that set-up at activation finds them.
 */
#include "game/events/TouchToCollision.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

// Both points are in screen pixels on one row, 600 px apart, so the pieces are well clear of each
// other until a test moves one.
constexpr Vector2 kStart{700, 540};
constexpr Vector2 kGoal{1300, 540};

class TouchToCollisionTest : public ToolFixture {
  protected:
    // With finishHide false the bee stays active after completing, which a test needs if it wants
    // further contacts to reach the bee.
    void Make(bool finishHide = true) {
        goal = Piece("Goal", kGoal);
        mark = MarkOnFinish(goal);
        goal->SetActive(true);
        GameObject* dance = GameObject::Create("Dance");
        finish = dance->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Hop";
        clip->length = 1;
        clip->tracks = {{"", "localPosition.y", engine::AnimationCurve::Linear(0, 0, 1, 1)}};
        finish->clip = clip;

        bee = Piece("Bee", kStart);
        collision = bee->AddComponent<TouchToCollision>();
        collision->target = goal;
        collision->finishHide = finishHide;
        collision->finishAnimation = finish;
        collision->successEffect = EffectTemplate();
        Sound(bee, SoundEvent::EventType::complete);
        bee->SetActive(true);
        CountClears(collision);
    }

    GameObject* goal = nullptr;
    GameObject* mark = nullptr;
    GameObject* bee = nullptr;
    engine::Animation* finish = nullptr;
    TouchToCollision* collision = nullptr;
};

TEST_F(TouchToCollisionTest, DefaultsAndLayers) {
    TouchToCollision fresh;
    EXPECT_TRUE(fresh.finishHide);
    EXPECT_FALSE(fresh.moveLockX);
    EXPECT_FALSE(fresh.moveLockY);
    EXPECT_FALSE(fresh.complete);
    Make();
    EXPECT_EQ(bee->layer, engine::Settings::LayerIndex("Trigger"));
    EXPECT_EQ(goal->layer, engine::Settings::LayerIndex("Target"));
    EXPECT_FALSE(collision->touchMove->useMove);
}

TEST_F(TouchToCollisionTest, TheTouchAloneCompletesBeforeAnyRelease) {
    Make();
    collision->SetEnabled(false);  // not looked at
    // The carry ends 90 px short of the goal's centre. Pieces 100 px wide then overlap by 10 px,
    // enough for a contact, and Lift has not been called yet.
    Carry(kStart, kGoal - Vector2{90, 0});

    EXPECT_TRUE(collision->complete);
    EXPECT_TRUE(Near(bee->transform()->position(), World(kGoal - Vector2{90, 0}))) << "not moved onto it";
    EXPECT_FALSE(bee->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(Plays(), 1);
    ASSERT_TRUE(collision->effectCreate);
    EXPECT_TRUE(collision->effectCreate->activeSelf());
    // The effect appears at the goal's centre, not at the bee 90 px to its left, and 5 lower in z.
    EXPECT_TRUE(Near(collision->effectCreate->transform()->position(), World(kGoal) + Vector3{0, 0, -5}));
    EXPECT_TRUE(finish->IsPlaying("Hop"));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(cleared, collision);
    Lift();
    EXPECT_EQ(clears, 1);
}

TEST_F(TouchToCollisionTest, ATargetSlidingInCompletesOnceWhateverFollows) {
    Make(false);
    // Here no finger is involved: the goal is put 50 px from the bee, and the overlap alone has to
    // complete it.
    goal->transform()->SetPosition(World(kStart + Vector2{50, 0}));
    player.Step(3);
    EXPECT_TRUE(collision->complete);
    EXPECT_EQ(clears, 1);

    // Taking the goal away and back makes a fresh contact, so a second clear would show up here if
    // the flag did not block it.
    goal->transform()->SetPosition(World(kGoal));
    player.Step(3);
    goal->transform()->SetPosition(World(kStart));
    player.Step(3);
    EXPECT_TRUE(bee->activeSelf());
    EXPECT_EQ(clears, 1) << "the complete flag blocks every later contact";
    EXPECT_EQ(Plays(), 1);
}

TEST_F(TouchToCollisionTest, OtherObjectsDoNotComplete) {
    Make();
    GameObject* other = Piece("Other", kStart + Vector2{40, 0});
    // The stranger overlaps the bee and has the goal's own layer, so only a comparison with
    // `target` can tell the two apart.
    other->layer = engine::Settings::LayerIndex("Target");
    other->SetActive(true);
    player.Step(3);
    EXPECT_FALSE(collision->complete);
    EXPECT_EQ(clears, 0);
}

struct LockCase {
    const char* name;
    bool lockX, lockY;
    Vector2 movedPx;  // of a drag by (50, 30) px
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LockCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class TouchToCollisionLockTest : public TouchToCollisionTest, public testing::WithParamInterface<LockCase> {};

TEST_P(TouchToCollisionLockTest, ADiagonalDragMovesOnlyAlongTheFreeAxes) {
    Make();
    // The locks are set after activation, so the drag has to read them as it runs and not from a
    // copy made at set-up.
    collision->moveLockX = GetParam().lockX;
    collision->moveLockY = GetParam().lockY;
    Carry(kStart, kStart + Vector2{50, 30});
    Lift();
    const Vector2 moved = GetParam().movedPx * kPx;
    EXPECT_TRUE(Near(bee->transform()->position(), World(kStart) + Vector3{moved.x, moved.y, 0}))
        << "and it stays where it was let go";
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchToCollisionLockTest,
                         testing::Values(LockCase{"Free", false, false, {50, 30}},
                                         LockCase{"LockX", true, false, {0, 30}},
                                         LockCase{"LockY", false, true, {50, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::tool_test
