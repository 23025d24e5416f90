#include "game/stage/TapReaction.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Image.h"
#include "game/events/ButtonToFill.h"
#include "game/stage/GameStep.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kAt{700, 500};

class TapReactionTest : public ToolFixture {
  protected:
    TapReactionTest() {
        character = MakeImage("Puppy", kAt, {200, 200})->gameObject();
        Sound(character, SoundEvent::EventType::complete);  // a sound manager that counts plays
        reaction = character->AddComponent<TapReaction>();
        auto clip = std::make_shared<engine::AudioClip>();
        clip->length = 0.1f;
        reaction->sounds = {clip};
        player.Step();
    }
    // The biggest the character is drawn over `frames` frames.
    float Peak(int frames) {
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            player.Step();
            peak = std::max(peak, character->transform()->localScale().x);
        }
        return peak;
    }

    GameObject* character = nullptr;
    TapReaction* reaction = nullptr;
};

// A child tapping as fast as it can: every tap bounces and sounds, nothing goes wrong, and it settles.
TEST_F(TapReactionTest, EveryTapOfFastTappingBouncesAndSounds) {
    for (int tap = 1; tap <= 12; ++tap) {
        player.Tap(kAt);
        EXPECT_GT(Peak(2), 1.02f) << "tap " << tap << " shows";
    }
    EXPECT_EQ(reaction->tapCount, 12);
    EXPECT_EQ(Plays(), 12);
    player.RunSeconds(1);
    EXPECT_EQ(character->transform()->localScale(), (Vector3{1, 1, 1})) << "settled";
}

// While the character's own event still waits to count, the event answers with its sound; the bounce stays.
TEST_F(TapReactionTest, StaysQuietWhileItsEventAnswersTheTap) {
    auto* event = character->AddComponent<ButtonToFill>();
    event->SetClearCallback([](EventBase*) {});
    player.Tap(kAt);
    EXPECT_GT(Peak(3), 1.02f);
    EXPECT_EQ(Plays(), 0);
    event->SetClearCallback(nullptr);  // counted
    player.Tap(kAt);
    EXPECT_EQ(Plays(), 1);
}

// A flower of a step whose own event has counted answers with its own sound again, to the end.
TEST_F(TapReactionTest, OnceItsStepHasCountedItsEventItSoundsAgain) {
    GameObject* stepObject = Rect("Step", kCentre, {1920, 1080});
    character->transform()->SetParent(stepObject->transform(), true);
    auto* event = character->AddComponent<ButtonToFill>();
    auto* step = stepObject->AddComponent<GameStep>();
    step->finishWaitTime = 100;
    step->InitStep();
    ASSERT_TRUE(event->clearCallback);
    player.Tap(kAt);
    EXPECT_EQ(Plays(), 0) << "its event answers while it waits to count";
    step->FinishEvent(event);
    player.Tap(kAt);
    EXPECT_EQ(Plays(), 1);
}

}  // namespace
}  // namespace game::tool_test
