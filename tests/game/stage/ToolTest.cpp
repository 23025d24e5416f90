/*
 * Checks where a tool takes its home place from and how it returns there once its step has
 * finished. The fixture puts one ToolTouch into the step's tool group and runs InitStep; the tests
 * go on with ReadyStep, StartStep and Finish in that order, as far as they need. initPos and
 * initRot tie the two halves together: they are taken at ready time and are the goal of the glide
 * afterwards.
 */
#include "game/stage/Tool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/stage/GameStep.h"
#include "game/stage/ToolTouch.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kRest{600, 540};
constexpr Vector2 kLetGo{1500, 900};

float Angle(engine::Quaternion a, engine::Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and abs
    // is needed because q and -q are the same rotation. A quarter turn gives 0.7071, acos 0.7854,
    // doubled 1.5708, which is 90 degrees. The clamp keeps a dot rounded above 1 from turning acos
    // into NaN.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(dot, 1.f)) * 57.29578f;
}

// A step whose tool group holds one tool, as a stage runs it.
class ToolTest : public ToolFixture {
  protected:
    ToolTest() {
        GameObject* stepObject = Rect("Step", kCentre, {1920, 1080}, canvasObject);
        tools = Rect("Tools", kCentre, {1920, 1080}, stepObject);
        GameObject* go = Piece("Hand", kRest, {100, 100}, tools);
        tool = go->AddComponent<ToolTouch>();
        go->SetActive(true);
        // Added after the tool is in its group, because InitStep fills toolList from toolsParts.
        step = stepObject->AddComponent<GameStep>();
        step->toolsParts = tools;
        step->finishWaitTime = 100;
        step->InitStep();
    }

    GameObject* tools = nullptr;
    ToolTouch* tool = nullptr;
    GameStep* step = nullptr;
};

TEST_F(ToolTest, TakesItsPlaceAtTheStepsReadyTime) {
    EXPECT_FALSE(tool->finish);
    EXPECT_EQ(tool->tr.get(), tool->transform());
    ASSERT_EQ(step->toolList.size(), 1u);
    player.Step(2);
    tool->transform()->SetPosition(World(kRest) + Vector3{1, 0, 0});  // moved while the group is hidden
    step->ReadyStep();
    player.Step();
    EXPECT_TRUE(Near(tool->initPos, World(kRest) + Vector3{1, 0, 0}));
    EXPECT_EQ(tool->initRot, tool->transform()->rotation());
}

TEST_F(ToolTest, AfterTheStepsFinishItGlidesBackATenthOfTheRemainingWayEachFrame) {
    step->ReadyStep();
    player.Step();
    step->StartStep();
    Carry(kRest, kLetGo);
    Lift();
    tool->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    player.Step(5);
    EXPECT_TRUE(Near(tool->transform()->position(), World(kLetGo))) << "a released tool stays put";

    tool->transform()->SetParent(canvasObject->transform(), true);  // carried off its group meanwhile
    step->Finish();
    EXPECT_TRUE(tool->finish);
    EXPECT_EQ(tool->gameObject()->parent(), tools);
    const Vector3 home = World(kRest);
    Vector3 away = World(kLetGo) - home;
    float angle = Angle(tool->transform()->rotation(), tool->initRot);
    for (int frame = 1; frame <= 3; ++frame) {
        player.Step();
        // Horizontally the tool starts 9 units from home, then 8.1, 7.29 and 6.561 are left.
        away = away * 0.9f;
        EXPECT_TRUE(Near(tool->transform()->position(), home + away)) << "frame " << frame;
        const float now = Angle(tool->transform()->rotation(), tool->initRot);
        EXPECT_LT(now, angle);
        angle = now;
    }
    // After 123 frames in all, 0.9 to that power leaves about 0.00002 units of the way.
    player.Step(120);
    EXPECT_TRUE(Near(tool->transform()->position(), home));
    EXPECT_LT(Angle(tool->transform()->rotation(), tool->initRot), 0.01f);
}

TEST_F(ToolTest, TurnsBackTheShortWay) {
    step->ReadyStep();
    player.Step();
    // Set after the ready step, which would overwrite it. The tool stands at -170, the same as
    // 190, so the short way is 20 degrees; a tenth of it is 2, which gives 188.
    tool->initRot = engine::Quaternion::Euler(0, 0, 170);
    tool->transform()->SetRotation(engine::Quaternion::Euler(0, 0, -170));
    tool->FinishStep();
    player.Step();
    EXPECT_NEAR(tool->transform()->eulerAngles().z, 188, 0.5f) << "through 180, not through 0";
}

}  // namespace
}  // namespace game::tool_test
