/*
 * Checks that a brush passes the pressed state of the finger on to a collider component on its
 * tip. The fixture builds the brush with a tip child that may already carry that component. Carry
 * leaves the finger down and Lift releases it, and a FinishStep placed before or between them
 * shows which changes still reach the tip.
 */
#include "game/stage/ToolBrush.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/CircleCollider2D.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kAt{800, 540};

class ToolBrushTest : public ToolFixture {
  protected:
    /// A brush with a tip child; `tipCollider` puts a ToolBrushCollider on the tip beforehand.
    ToolBrush* Make(bool tipCollider) {
        GameObject* go = Piece("Brush", kAt);
        tip = GameObject::Create("Tip", go, true);
        tip->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
        // Assigned on this path alone, so `existing` may be compared only after Make(true).
        if (tipCollider) existing = tip->AddComponent<ToolBrushCollider>();
        brush = go->AddComponent<ToolBrush>();
        // Has to be set before the activation below, because the tests expect brushCollider to be
        // ready as soon as Make returns.
        brush->collider = tip;
        go->SetActive(true);
        return brush;
    }

    GameObject* tip = nullptr;
    ToolBrushCollider* existing = nullptr;
    ToolBrush* brush = nullptr;
};

TEST_F(ToolBrushTest, TheTipGoesOnTheTriggerLayerWithItsOwnOrANewBrushCollider) {
    for (bool tipCollider : {false, true}) {
        SCOPED_TRACE(tipCollider);
        Make(tipCollider);
        EXPECT_EQ(tip->layer, engine::Settings::LayerIndex("Trigger"));
        ASSERT_TRUE(brush->brushCollider);
        EXPECT_EQ(brush->brushCollider->gameObject(), tip);
        // One in both passes: added when the tip had none, reused when it had its own.
        EXPECT_EQ(tip->GetComponents<ToolBrushCollider>().size(), 1u);
        if (tipCollider) {
            EXPECT_EQ(brush->brushCollider.get(), existing);
        }
        EXPECT_FALSE(brush->brushCollider->IsPointDown());
        // Removes the brush and its tip at once, so the next pass does not run beside a second
        // brush at the same place.
        engine::Object::DestroyImmediate(brush->gameObject());
    }
}

enum class FinishAt { never, whileHeld, beforePress };

struct PressCase {
    const char* name;
    FinishAt finishAt;
    bool downWhileHeld;
    bool downAfterRelease;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ToolBrushPressTest : public ToolBrushTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ToolBrushPressTest, HoldingTheBrushDownIsToldToTheTipUntilTheStepsFinish) {
    Make(false);
    player.Step();
    if (GetParam().finishAt == FinishAt::beforePress) brush->FinishStep();
    Carry(kAt, kAt + Vector2{30, 0});
    // Carry has not released the finger, so this finish falls in the middle of the press.
    if (GetParam().finishAt == FinishAt::whileHeld) brush->FinishStep();
    EXPECT_EQ(brush->brushCollider->IsPointDown(), GetParam().downWhileHeld);
    Lift();
    EXPECT_EQ(brush->brushCollider->IsPointDown(), GetParam().downAfterRelease);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolBrushPressTest,
                         testing::Values(PressCase{"Free", FinishAt::never, true, false},
                                         PressCase{"FinishedWhileHeld", FinishAt::whileHeld, true, true},
                                         PressCase{"FinishedBeforePress", FinishAt::beforePress, false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBrushTest, FollowsTheFinger) {
    Make(false);
    player.Step();
    Carry(kAt, kAt + Vector2{200, -100});
    Lift();
    EXPECT_TRUE(Near(brush->transform()->position(), World(kAt + Vector2{200, -100})));
    // The tip is a child without an offset of its own, so it is expected at the very point the
    // brush reaches.
    EXPECT_TRUE(Near(tip->transform()->position(), World(kAt + Vector2{200, -100})));
}

TEST(ToolBrushColliderTest, ReportsWhatItIsTold) {
    ToolBrushCollider c;
    EXPECT_FALSE(c.IsPointDown());
    c.SetPointDown(true);
    EXPECT_TRUE(c.IsPointDown());
    EXPECT_TRUE(c.isPointDown);
    c.SetPointDown(false);
    EXPECT_FALSE(c.IsPointDown());
}

}  // namespace
}  // namespace game::tool_test
