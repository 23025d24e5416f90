/*
 * Checks the runner's course from preparation to its end, alone and inside a GameStep. The run is
 * timed by the background clip's length, 10 s here, while a slowdown halves the clip's speed for 2
 * s and so only changes how far the background gets. Make prepares the runner, Start begins it and
 * sets the frame count to zero, and RunTo steps to a moment counted from there, so a test that
 * starts a run another way must reset frames itself.
 */
#include "game/runner/RunGame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/stage/GameStep.h"
#include "tests/game/runner/RunnerFixture.h"

namespace game::runner_test {
namespace {

class RunGameTest : public RunnerFixture {
  protected:
    /// Frames since StartGame, one headless frame each.
    int frames = 0;
    float Elapsed() const { return static_cast<float>(frames) / 60.f; }
    void Start() {
        game->StartGame();
        frames = 0;
    }
    /// Steps until `seconds` have gone by since StartGame.
    void RunTo(float seconds) {
        // The small margin absorbs float rounding, so a time that is a whole number of frames does
        // not cost one more. A moment already passed runs no step.
        while (Elapsed() + 1e-4f < seconds) {
            player.Step();
            ++frames;
        }
    }
};

TEST_F(RunGameTest, PreparingTellsTheItemsHidesThePanelAndGivesTheCharacterTheTouches) {
    RunGameItem* item = nullptr;
    Make(RunGameCharacterControllType::jump, [&] { item = Item(1, {1500, 400}); });
    EXPECT_EQ(item->game.get(), game);
    EXPECT_EQ(item->collider.get(), body);
    EXPECT_EQ(character->GetGame(), game);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    EXPECT_TRUE(input->touchDownCallback && input->touchDragCallback && input->touchUpCallback);
    EXPECT_EQ(body->layer, engine::Settings::LayerIndex("Trigger"));
    EXPECT_FALSE(character->gameObject()->activeSelf()) << "hidden until the run starts";
    EXPECT_FALSE(bgAnim->isPlaying());

    Start();
    EXPECT_TRUE(character->gameObject()->activeSelf());
    EXPECT_TRUE(bgAnim->IsPlaying("Run"));
    player.Step();
    EXPECT_EQ(item->gameObject()->layer, engine::Settings::LayerIndex("Target"));
}

TEST_F(RunGameTest, ThePanelShowsTheNumberItIsGiven) {
    Make();
    ui->SetScore(42);
    EXPECT_EQ(ui->gameScore->text, "42");
}

struct SlowCase {
    const char* name;
    std::vector<float> slowAt;  // seconds after StartGame, each after the one before has ended
};
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class RunGameLengthTest : public RunGameTest, public testing::WithParamInterface<SlowCase> {};

TEST_P(RunGameLengthTest, TheRunEndsOneClipLengthAfterItsStartAndEachSlowdownLeavesTheBackground1sBehind) {
    Make();
    Start();
    // Slowdowns completed so far. Each plays 2 s at half speed and loses 1 s of the clip, so after
    // three the clip stands at Elapsed() - 3.
    int behind = 0;
    for (float at : GetParam().slowAt) {
        RunTo(at);
        game->SetSlow();
        EXPECT_TRUE(game->slow);
        EXPECT_FLOAT_EQ(Run()->speed, 0.5f);
        // One begun at 9 s would end at 11 s, after the 10 s run, so its end is not checked.
        if (at + 2 >= kRunLength) continue;  // still under way when the run ends
        RunTo(at + 2 + 1 / 60.f);
        ++behind;
        EXPECT_FALSE(game->slow) << "at " << at;
        EXPECT_FLOAT_EQ(Run()->speed, 1);
        EXPECT_NEAR(Run()->time, Elapsed() - static_cast<float>(behind), 0.02f) << "at " << at;
    }
    // The end does not wait for the clip: with three slowdowns the background is only about 7 s in
    // when the run ends at 10 s.
    RunTo(kRunLength - 2 / 60.f);
    EXPECT_EQ(capture.Count("Game End"), 0);
    EXPECT_EQ(clears, 0);
    RunTo(kRunLength + 1 / 60.f);
    EXPECT_EQ(capture.Count("Game End"), 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(cleared, game);
    RunTo(kRunLength + 5);
    EXPECT_EQ(clears, 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGameLengthTest,
                         testing::Values(SlowCase{"NoSlowdown", {}}, SlowCase{"OneSlowdown", {2}},
                                         SlowCase{"ThreeSlowdowns", {1, 3.5f, 6.5f}},
                                         SlowCase{"OneStillUnderWayAtTheEnd", {1, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunGameTest, ASecondSlowdownDuringTheFirstNeitherStacksNorExtendsIt) {
    Make();
    Start();
    RunTo(1);
    game->SetSlow();
    RunTo(2);
    // Stacking would give a speed of 0.25, and extending would keep the run slow until 4 s instead
    // of 3 s.
    game->SetSlow();
    EXPECT_FLOAT_EQ(Run()->speed, 0.5f) << "not slower";
    RunTo(3 + 1 / 60.f);
    EXPECT_FALSE(game->slow) << "ended 2 s after the first";
    EXPECT_FLOAT_EQ(Run()->speed, 1);
    EXPECT_NEAR(Run()->time, Elapsed() - 1, 0.02f) << "1 s behind, not 1.5";

    RunTo(3.5f);
    game->SetSlow();
    EXPECT_FLOAT_EQ(Run()->speed, 0.5f) << "a slowdown can begin again once the last has ended";
    // A timer left by the call at 2 s would fire at 4 s and cut short this slowdown, which lasts
    // from 3.5 s to 5.5 s.
    RunTo(4.2f);
    EXPECT_TRUE(game->slow) << "the ignored second slowdown left no timer behind";
    EXPECT_FLOAT_EQ(Run()->speed, 0.5f);
}

TEST_F(RunGameTest, ARunWithoutAClearCallbackEndsWithTheLogLineOnly) {
    Make();
    // Make installs the counting callback, so it must be cleared afterwards.
    game->clearCallback = nullptr;
    Start();
    RunTo(kRunLength + 0.1f);
    EXPECT_EQ(capture.Count("Game End"), 1);
    EXPECT_EQ(clears, 0);
}

TEST_F(RunGameTest, RestartingPlaysTheBackgroundAgainAndEndsOnceMoreWithoutTouchingTheCharacter) {
    Make();
    Start();
    RunTo(kRunLength + 0.1f);
    // Hidden by hand, since StartGame would show it again; it must stay hidden after RestartGame.
    character->gameObject()->SetActive(false);
    game->RestartGame();
    frames = 0;
    EXPECT_TRUE(bgAnim->IsPlaying("Run"));
    EXPECT_FALSE(character->gameObject()->activeSelf());
    RunTo(kRunLength + 0.1f);
    EXPECT_EQ(clears, 2);
}

// The step prepares its runner with itself, starts it with itself and finishes when the run has ended.
TEST_F(RunGameTest, AStepPreparesAndStartsItsRunnerAndFinishesWhenTheRunEnds) {
    GameStep* step = nullptr;
    RunGameItem* item = nullptr;
    Make(RunGameCharacterControllType::jump, [&] {
        step = root->AddComponent<GameStep>();
        item = Item(1, {1500, 400});
    });
    // Make has already prepared the runner, so the panel and the item are put back to an
    // unprepared state to show that InitStep prepares them again.
    ui->gameObject()->SetActive(true);
    item->SetInfo(nullptr, nullptr);
    step->InitStep();
    EXPECT_EQ(item->game.get(), game) << "prepared by the step";
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    ASSERT_EQ(step->itemRunGameList.size(), 1u);
    EXPECT_EQ(step->itemRunGameList[0].get(), game);
    EXPECT_FALSE(game->enabled());

    step->StartStep();
    // StartStep takes the place of Start, so the count is reset here.
    frames = 0;
    EXPECT_TRUE(character->gameObject()->activeSelf());
    EXPECT_TRUE(bgAnim->IsPlaying("Run"));
    RunTo(kRunLength - 0.1f);
    EXPECT_EQ(capture.Count("Finish Step"), 0);
    RunTo(kRunLength + 0.1f);
    EXPECT_EQ(capture.Count("Game End"), 1);
    EXPECT_EQ(capture.Count("Finish Step"), 1);
}

}  // namespace
}  // namespace game::runner_test
