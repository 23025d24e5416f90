/*
 * Drives a step that fills a picture, by direct Fill calls, by taps and by contacts of a tool, and
 * reads back the fill amount, the sounds and the clears. The expected path is the same throughout:
 * show the start amount, add a step, compare with nine tenths of the goal, then settle on the goal
 * and report once. Make points `picture` at a new image on each call, and the loops that count
 * clears reset the count first, so that cases do not mix.
 */
#include "game/events/TouchToFill.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/stage/ToolTouch.h"
#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

class TouchToFillTest : public FillAnimFixture {
  protected:
    // setUp runs after the component is added but before the object is activated, because the
    // start amount is shown and the effect copy is made by the time Make returns. Changes to those
    // fields made later would come too late for that.
    TouchToFill* Make(const std::function<void(TouchToFill&)>& setUp) {
        GameObject* go = EventObject("Fill");
        picture = Picture();
        auto* fill = go->AddComponent<TouchToFill>();
        fill->targetImage = picture;
        setUp(*fill);
        fill->SetClearCallback(CountClears(fill));
        go->SetActive(true);
        return fill;
    }
    engine::Image* picture = nullptr;
};

TEST_F(TouchToFillTest, ADiscreteFillCompletesAtNineTenthsOfTheGoalInTheDirectionOfItsSign) {
    struct Case {
        float start, end, step;
        int completesAt;  // the fill that completes; 0: none of the eight
        float final;
    };
    // The sign of the step picks the comparison: upwards the fill must reach 0.9 × goal, downwards
    // it must fall to it. In the emptying row 1 goes to 0.75, 0.5, 0.25 and 0, and since 0.9 × 0
    // is 0 only the fourth fill completes.
    const Case cases[] = {
        {0, 1, 0.2f, 5, 1},        // 0.8 is still short of 0.9
        {0, 0, 0.2f, 1, 0},        // an unset goal completes at once and leaves the picture empty
        {0, 0.5f, 0.2f, 3, 0.5f},  // 0.6 passes 0.45 and is set back to the goal
        {1, 0, -0.25f, 4, 0},      // emptying completes at 0
        {0.5f, 1, -0.2f, 1, 1},    // a negative step completes at once below 0.9 × goal, whatever the start
        {0, 1, 0, 0, 0},           // a step of 0 never completes
        {0, 1.2f, 0.2f, 0, 1},     // 1.08 is out of reach of a picture that stops at 1
    };
    for (const Case& c : cases) {
        clears = 0;
        TouchToFill* fill = Make([&](TouchToFill& f) {
            f.startFillAmount = c.start;
            f.endFillAmount = c.end;
            f.fillAmount = c.step;
        });
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.start) << "shown at creation";
        int completedAt = 0;
        // All eight fills run even after completion, so that the clear count and the final amount
        // also cover the surplus ones; completedAt keeps the first only.
        for (int i = 1; i <= 8; ++i) {
            fill->Fill();
            if (fill->cleared && completedAt == 0) completedAt = i;
        }
        EXPECT_EQ(completedAt, c.completesAt) << c.start << " → " << c.end << " by " << c.step;
        EXPECT_EQ(clears, c.completesAt > 0 ? 1 : 0) << "fills after completion change nothing";
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.final) << c.start << " → " << c.end << " by " << c.step;
        GameObject::Destroy(fill->gameObject());
        player.Step();
    }
}

TEST_F(TouchToFillTest, ProgressSoundsUntilTheGoalThenTheCompletionSoundAndSilenceAfter) {
    struct Case {
        SoundType type;
        bool enabled;
        std::vector<int> playsPerFill;  // six fills, one a frame
    };
    const Case cases[] = {
        {SoundType::touchStay, true, {1, 1, 1, 1, 0, 0}},  // PlayCheck while short of the goal
        {SoundType::complete, true, {1, 1, 1, 1, 1, 0}},   // PlayComplete at the fifth
        {SoundType::start, true, {1, 1, 1, 1, 0, 0}},      // never Play: only the progress check
        {SoundType::complete, false, {0, 0, 0, 0, 0, 0}},  // the step has not started
    };
    for (const Case& c : cases) {
        clears = 0;
        // Only the goal is set. The default step of 0.2 gives 0.2, 0.4, 0.6 and 0.8, all short of
        // 0.9, and the fifth fill completes, which is why the rows change at the fifth entry.
        TouchToFill* fill = Make([](TouchToFill& f) { f.endFillAmount = 1; });
        AddSound(fill->gameObject(), c.type);
        fill->SetEnabled(c.enabled);
        std::vector<int> plays;
        for (int i = 0; i < 6; ++i) {
            // Plays() is a running total, so each fill is judged by the difference it makes.
            const int before = Plays();
            fill->Fill();
            plays.push_back(Plays() - before);
            player.Step();
        }
        EXPECT_EQ(plays, c.playsPerFill) << static_cast<int>(c.type) << " enabled " << c.enabled;
        EXPECT_EQ(clears, c.enabled ? 1 : 0);
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.enabled ? 1 : 0);
        GameObject::Destroy(fill->gameObject());
        player.Step();
    }
}

TEST_F(TouchToFillTest, ATapFillsUnlessRunByToolWhileAToolContactAlwaysFills) {
    struct Case {
        bool runByTool, enabled;
        float afterTap, afterTool;
    };
    // The tap and the contact act on the same fill, so the amounts add up: 0.2 + 0.2 = 0.4 in the
    // first row, while with runByTool the tap adds nothing and the contact alone gives 0.2.
    const Case cases[] = {
        {false, true, 0.2f, 0.4f},
        {true, true, 0, 0.2f},
        {false, false, 0, 0},  // before its step starts nothing fills it
    };
    GameObject* tip = Tip();
    tip->AddComponent<ToolTouch>();
    for (const Case& c : cases) {
        TouchToFill* fill = Make([&](TouchToFill& f) {
            f.endFillAmount = 1;
            f.runByTool = c.runByTool;
        });
        fill->SetEnabled(c.enabled);
        player.Step();
        Tap();
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.afterTap) << "runByTool " << c.runByTool;
        MoveTo(tip, Centre());
        player.Step(5);  // collisionStart: one fill when the contact begins, none while it stays
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.afterTool) << "runByTool " << c.runByTool;
        // The tip is shared by all cases and must be out of the way before the next fill is made,
        // or a contact could add to the amount expected after the tap alone.
        MoveTo(tip, kAway);
        GameObject::Destroy(fill->gameObject());
        player.Step();
    }
}

TEST_F(TouchToFillTest, AContinuousFillRisesAtItsRateWhileAToolStaysAndLandsOnTheGoalOneWaitLater) {
    GameObject* tip = Tip();
    tip->AddComponent<ToolTouch>();
    auto clip = Clip("Grow", 2);
    engine::Animation* grow = nullptr;
    TouchToFill* fill = Make([&](TouchToFill& f) {
        f.triggerType = FillTriggerType::collisionStay;
        f.fillType = FillType::continuous;
        f.endFillAmount = 1;
        // For a continuous fill this is a rate per second: 0.5 × 0.02 s adds 0.01 at each stay, so
        // 50 stays bring the picture to 0.5.
        f.fillAmount = 0.5f;
        grow = AddAnimation(f.gameObject(), clip);
        f.animationTargetWithFill = grow;
    });
    MoveTo(tip, Centre());
    player.Step(51);  // the contact begins, then 50 stays of 0.02 s: one second of contact
    EXPECT_NEAR(picture->fillAmount(), 0.5f, 1e-4f);
    // The pose reads twice the fill, so 0.5 shows as 1 and the full goal as 2.
    EXPECT_NEAR(Pose(grow), 0.5f * 2, 1e-3f) << "the animation holds the pose of the fill";
    player.Step(5);
    EXPECT_NEAR(Pose(grow), 0.55f * 2, 1e-3f) << "and follows it";

    MoveTo(tip, kAway);
    player.Step(10);
    EXPECT_NEAR(picture->fillAmount(), 0.55f, 1e-4f) << "no contact, no fill";
    EXPECT_NEAR(Pose(grow), 0.55f * 2, 1e-3f);
    MoveTo(tip, Centre());
    float before = picture->fillAmount();
    // From 0.55 about 35 more stays are needed to reach 0.9; the limit of 100 frames only keeps a
    // failure from looping for ever. On leaving, `before` holds the amount just ahead of the
    // clearing step.
    for (int frame = 0; frame < 100 && !fill->cleared; ++frame) {
        before = picture->fillAmount();
        player.Step();
    }
    ASSERT_TRUE(fill->cleared);
    EXPECT_LT(before, 0.9f) << "the stay before was still short of 0.9 × goal";
    // At the moment of clearing the picture is still near 0.9. The jump to the goal comes after
    // the wait, so this must be checked before the next step.
    EXPECT_NEAR(picture->fillAmount(), before + 0.01f, 1e-4f) << "the clearing stay added its 0.5 × 0.02";
    player.Step();  // ClearRamain's wait of 0.016666 s
    EXPECT_EQ(picture->fillAmount(), 1);
    EXPECT_NEAR(Pose(grow), 2, 1e-4f) << "the pose of the goal";
    // The tip is still on the fill during these frames, so they also show that a lasting contact
    // does not clear it again.
    player.Step(20);
    EXPECT_EQ(clears, 1);
}

TEST_F(TouchToFillTest, TheSuccessEffectCopyWaitsHiddenAndPlaysAtCompletion) {
    GameObject* effect = EffectTemplate();
    TouchToFill* fill = Make([&](TouchToFill& f) {
        f.endFillAmount = 0.4f;
        f.successEffect = effect;
    });
    ASSERT_TRUE(fill->effectCreate);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(fill->effectCreate->activeSelf());
    EXPECT_EQ(fill->effectCreate->transform()->position().z, fill->transform()->position().z - 5);
    // The threshold is 0.9 × 0.4 = 0.36: the first fill reaches 0.2 and leaves the effect hidden,
    // the second reaches 0.4 and shows it.
    fill->Fill();
    EXPECT_FALSE(fill->effectCreate->activeSelf());
    fill->Fill();
    EXPECT_TRUE(fill->effectCreate->activeSelf());
    EXPECT_EQ(clears, 1);
}

}  // namespace
}  // namespace game::events_test
