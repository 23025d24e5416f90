#include "game/stage/TutorialHint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/events/ButtonToFill.h"
#include "game/stage/GameStep.h"
#include "game/stage/ToolTouch.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kTool{400, 300};
constexpr Vector2 kTargets[] = {{1400, 700}, {1600, 300}};
constexpr Vector2 kElsewhere{960, 1000};

// A step with a tool, two targets that are events of the step, and a hint in its tutorial group.
class TutorialHintTest : public ToolFixture {
  protected:
    TutorialHintTest() {
        GameObject* stepObject = Rect("Step", kCentre, {1920, 1080}, canvasObject);
        GameObject* tool = Piece("Tool", kTool, {100, 100}, stepObject);
        tool->AddComponent<ToolTouch>();
        tool->SetActive(true);
        for (int i = 0; i < 2; ++i) {
            targets[i] = Rect("Target " + std::to_string(i + 1), kTargets[i], {100, 100}, stepObject);
            events[i] = targets[i]->AddComponent<ButtonToFill>();
        }
        GameObject* tutorial = Rect("Tutorial", kCentre, {1920, 1080}, stepObject);
        hand = MakeImage("Hand", kCentre, {100, 120}, tutorial)->gameObject();
        hint = tutorial->AddComponent<TutorialHint>();
        hint->hand = hand;
        hint->from = {tool};
        hint->to = {targets[0], targets[1]};
        step = stepObject->AddComponent<GameStep>();
        step->tutorialParts = tutorial;
        step->finishWaitTime = 100;
        step->InitStep();
        step->ReadyStep();
        player.Step();
    }
    // Runs the clock until the hand is about to leave its last place, and says where that is.
    Vector3 WhereTheHandEnds() {
        Vector3 at = hand->transform()->position();
        while (hint->playing) {
            at = hand->transform()->position();
            player.Step();
        }
        return at;
    }
    void Tap(Vector2 at) {
        player.Press(at);
        player.Step();
        Lift();
    }

    GameObject* targets[2] = {};
    ButtonToFill* events[2] = {};
    GameObject* hand = nullptr;
    TutorialHint* hint = nullptr;
    GameStep* step = nullptr;
};

TEST_F(TutorialHintTest, ShowsWhenTheStepStartsAndNotBefore) {
    player.RunSeconds(10);
    EXPECT_FALSE(hint->playing) << "the step is ready but not on";
    EXPECT_FALSE(hand->activeSelf());
    step->StartStep();
    player.Step();
    EXPECT_TRUE(hint->playing);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_TRUE(Near(WhereTheHandEnds(), World(kTargets[0]))) << "the hand goes to the first target";
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(TutorialHintTest, ATouchPutsItAwayAndItComesBackAfterSixSecondsWithoutOne) {
    step->StartStep();
    player.Step(20);
    ASSERT_TRUE(hint->playing);
    player.Press(kElsewhere);
    player.Step();
    EXPECT_FALSE(hint->playing) << "stops at the touch";
    EXPECT_FALSE(hand->activeSelf());
    player.RunSeconds(8);
    EXPECT_FALSE(hint->playing) << "not while the finger stays down";
    Lift();
    player.RunSeconds(5.9f);
    EXPECT_FALSE(hint->playing);
    Tap(kElsewhere);  // any touch starts the wait again
    player.RunSeconds(5.9f);
    EXPECT_FALSE(hint->playing);
    player.RunSeconds(0.2f);
    EXPECT_TRUE(hint->playing) << "six seconds without a touch";
    EXPECT_TRUE(hand->activeInHierarchy());
}

// The last stroke of the step before is still going when this one starts: the hint waits for the finger.
TEST_F(TutorialHintTest, AFingerStillDownFromTheStepBeforePutsTheFirstShowingOffUntilItLifts) {
    player.Press(kElsewhere);
    player.Step();
    step->StartStep();
    player.RunSeconds(2);
    EXPECT_FALSE(hint->playing);
    Lift();
    player.Step();
    EXPECT_TRUE(hint->playing) << "shown as soon as the finger is off";
}

TEST_F(TutorialHintTest, AfterShowingItWaitsSixSecondsAgain) {
    step->StartStep();
    player.Step();
    WhereTheHandEnds();
    player.RunSeconds(5.9f);
    EXPECT_FALSE(hint->playing);
    player.RunSeconds(0.2f);
    EXPECT_TRUE(hint->playing);
}

TEST_F(TutorialHintTest, GoesToTheFirstTargetStillToDoAndStopsWithTheStep) {
    step->StartStep();
    player.Step();
    events[0]->clearCallback(events[0]);  // the first target is done
    Tap(kElsewhere);
    player.RunSeconds(6.1f);
    ASSERT_TRUE(hint->playing);
    EXPECT_TRUE(Near(WhereTheHandEnds(), World(kTargets[1])));
    events[1]->clearCallback(events[1]);  // the step finishes
    player.RunSeconds(7);
    EXPECT_FALSE(hint->playing);
    EXPECT_FALSE(hand->activeSelf());
}

// A rub goes the way it is told: sideways over mud, up and down for a thing the child drags up and down.
TEST_F(TutorialHintTest, RubsAlongItsDirection) {
    hint->gesture = TutorialHint::Gesture::rub;
    hint->from = hint->to = {targets[0]};  // taken hold of and rubbed in its place
    step->StartStep();
    player.Step();
    for (const Vector2 direction : {Vector2{1, 0}, Vector2{0, 1}}) {
        SCOPED_TRACE(direction.y > 0 ? "up and down" : "sideways");
        hint->rubDirection = direction;
        hint->Play();
        Vector3 low = hand->transform()->position(), high = low;
        while (hint->playing) {
            player.Step();
            const Vector3 at = hand->transform()->position();
            low = {std::min(low.x, at.x), std::min(low.y, at.y), 0};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), 0};
        }
        // How far the hand went along the direction, and across it.
        const float along = (high.x - low.x) * direction.x + (high.y - low.y) * direction.y;
        const float across = (high.x - low.x) * direction.y + (high.y - low.y) * direction.x;
        EXPECT_GT(along, 0) << "it rubs";
        EXPECT_GT(along, 3 * across) << "along the direction, hardly across it";
    }
}

}  // namespace
}  // namespace game::tool_test
