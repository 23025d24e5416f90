// The gold counter's number: it counts from the value it shows towards a new one over the first fifth of
// the change, then jumps to the new value about 0.2 s after the start; hidden, it takes the value at once.
#include "game/ui/UINumericChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
using engine::GameObject;

class UINumericChangeTest : public testing::Test {
  protected:
    UINumericChangeTest() {
        text = go->AddComponent<engine::Text>();
        text->text = "100";
        number = go->AddComponent<UINumericChange>();
    }
    // The values shown after the call and after each of `frames` frames.
    std::vector<int> Shown(int frames) {
        std::vector<int> out{std::stoi(text->text)};
        for (int i = 0; i < frames; ++i) {
            player.Step();
            out.push_back(std::stoi(text->text));
        }
        return out;
    }
    engine::Player player;
    GameObject* go = GameObject::Create("Amount");
    engine::Text* text = nullptr;
    UINumericChange* number = nullptr;
};

TEST_F(UINumericChangeTest, TakesItsOwnTextAtCreation) { EXPECT_EQ(number->textField.get(), text); }

TEST_F(UINumericChangeTest, CountsTheFirstFifthOfTheChangeThenJumpsToTheNewValue) {
    number->SetNumber(700);
    const std::vector<int> shown = Shown(14);
    EXPECT_EQ(shown.front(), 100) << "the count starts at the value shown";
    for (int i = 1; i < 12; ++i) {
        EXPECT_GT(shown[i], shown[i - 1]) << "frame " << i;
        EXPECT_LE(shown[i], 100 + 600 / 5) << "frame " << i;
    }
    EXPECT_LT(shown[11], 700);
    EXPECT_EQ(shown[12], 700) << "about 0.2 s after the start";
    EXPECT_EQ(shown[14], 700);
    EXPECT_FALSE(number->ShowTotalScore) << "the task is over";
}

TEST_F(UINumericChangeTest, CountsDownAsWellTruncatingTowardZero) {
    number->SetNumber(-50);
    const std::vector<int> shown = Shown(12);
    EXPECT_EQ(shown[1], static_cast<int>(100 - 150 * UINumericChange::kStep));
    EXPECT_EQ(shown[12], -50);
}

TEST_F(UINumericChangeTest, HiddenItShowsTheValueAtOnce) {
    go->SetActive(false);
    number->SetNumber(345);
    EXPECT_EQ(text->text, "345");
}

// The overlay hides while its counter counts (the daily popup opening): shown again, it holds the number.
TEST_F(UINumericChangeTest, ACountCutShortByHidingEndsOnItsNumber) {
    number->SetNumber(700);
    player.Step(2);
    go->SetActive(false);
    EXPECT_EQ(text->text, "700");
    EXPECT_FALSE(number->ShowTotalScore);
    go->SetActive(true);
    player.Step(14);
    EXPECT_EQ(text->text, "700");
}

TEST_F(UINumericChangeTest, TheValueAlreadyShownChangesNothingEvenDuringACount) {
    number->SetNumber(100);
    EXPECT_FALSE(number->ShowTotalScore);
    number->SetNumber(700);
    player.Step(3);
    const int shown = std::stoi(text->text);
    number->SetNumber(shown);
    player.Step(12);
    EXPECT_EQ(text->text, "700") << "the running count went on";
}

TEST_F(UINumericChangeTest, ANewValueDuringACountCountsOnFromTheValueShown) {
    number->SetNumber(700);
    player.Step(3);
    const int shown = std::stoi(text->text);
    number->SetNumber(200);
    EXPECT_EQ(std::stoi(text->text), shown);
    player.Step(14);
    EXPECT_EQ(text->text, "200");
}

}  // namespace
}  // namespace game
