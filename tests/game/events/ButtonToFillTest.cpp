/*
 * Checks a button that adds one step to a picture's fill with each released tap until it counts as
 * complete. Make sets up a fresh button and picture; the tests then run frames, tap the centre of
 * the screen and read the fill amount, the cleared flag, the callback count and the sounds played.
 * The first frame while enabled sets the start amount, so a step comes before the taps.
 */
#include "game/events/ButtonToFill.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

class ButtonToFillTest : public FillAnimFixture {
  protected:
    // Fields and callback are set while the object is inactive, so the button has them from its
    // first frame. CountClears also checks that the event reported is this button.
    ButtonToFill* Make(float start, float end, float step) {
        GameObject* go = EventObject("Button");
        picture = Picture();
        auto* fill = go->AddComponent<ButtonToFill>();
        fill->targetImage = picture;
        fill->startFillAmount = start;
        fill->endFillAmount = end;
        fill->fillAmount = step;
        fill->SetClearCallback(CountClears(fill));
        go->SetActive(true);
        return fill;
    }
    engine::Image* picture = nullptr;
};

TEST_F(ButtonToFillTest, EachReleasedTapAddsOneStepUntilNineTenthsOfTheGoal) {
    struct Case {
        float start, end, step;
        int completesAt;  // the tap that completes; 0: none of the six
        float final;
    };
    // A tap completes at nine tenths of the way, and the amount then goes to the end. From 0 to
    // 0.5 that is 0.45: taps reach 0.2, 0.4 and 0.6, so the third completes and shows 0.5. A step
    // of 0 never gets there.
    const Case cases[] = {
        {0, 1, 0.2f, 5, 1},
        {0, 0.5f, 0.2f, 3, 0.5f},
        {1, 0, -0.25f, 4, 0},
        {0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        clears = 0;
        ButtonToFill* fill = Make(c.start, c.end, c.step);
        player.Step();
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.start) << "shown when first enabled";
        int completedAt = 0;
        for (int tap = 1; tap <= 6; ++tap) {
            player.Press(kCentre);
            player.Step();
            EXPECT_EQ(fill->cleared, completedAt > 0) << "a press alone fills nothing";
            player.Release();
            player.Step();
            if (fill->cleared && completedAt == 0) completedAt = tap;
        }
        EXPECT_EQ(completedAt, c.completesAt) << c.start << " → " << c.end << " by " << c.step;
        EXPECT_EQ(clears, c.completesAt > 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(picture->fillAmount(), c.final) << c.start << " → " << c.end << " by " << c.step;
        GameObject::Destroy(fill->gameObject());
        player.Step();
    }
}

TEST_F(ButtonToFillTest, TheStartAmountWaitsForTheStepAndTapsWaitForItToo) {
    ButtonToFill* fill = Make(0.3f, 1, 0.2f);
    fill->SetEnabled(false);
    picture->SetFillAmount(0.7f);
    player.Step();
    Tap();
    EXPECT_FLOAT_EQ(picture->fillAmount(), 0.7f) << "disabled: no start amount, no fill";
    fill->SetEnabled(true);
    player.Step();
    // The tap made while disabled is not made up for: the amount is 0.3, not 0.5.
    EXPECT_FLOAT_EQ(picture->fillAmount(), 0.3f);
    Tap();
    EXPECT_FLOAT_EQ(picture->fillAmount(), 0.5f);
}

TEST_F(ButtonToFillTest, ATapShortOfTheGoalPlaysTheStartSoundAndTheLastTheCompletionSound) {
    struct Case {
        SoundType type;
        std::vector<int> playsPerTap;  // six taps
    };
    const Case cases[] = {
        {SoundType::start, {1, 1, 1, 1, 0, 0}},      // Play while short of the goal
        {SoundType::complete, {0, 0, 0, 0, 1, 0}},   // PlayComplete at the fifth, nothing after
        {SoundType::touchStay, {0, 0, 0, 0, 0, 0}},  // no progress check on a button
    };
    for (const Case& c : cases) {
        ButtonToFill* fill = Make(0, 1, 0.2f);
        AddSound(fill->gameObject(), c.type);
        player.Step();
        std::vector<int> plays;
        for (int tap = 0; tap < 6; ++tap) {
            // The play index runs on across taps and cases, so a tap's plays are a difference.
            const int before = Plays();
            Tap();
            plays.push_back(Plays() - before);
        }
        EXPECT_EQ(plays, c.playsPerTap) << static_cast<int>(c.type);
        GameObject::Destroy(fill->gameObject());
        player.Step();
    }
}

}  // namespace
}  // namespace game::events_test
