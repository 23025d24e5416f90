/*
 * Checks what happens when a runner item is touched: only the character's body catches it, it
 * counts once, and the catch pays its reward, plays its sound, shows a face chosen by score and
 * removes the item. Some tests move objects together and let the physics report the contact over a
 * few steps; the others call Touch to deliver it at an exact moment. Items are added in Make's
 * callback so that InitRunGame prepares them.
 */
#include "game/runner/RunGameItem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/runner/RunnerFixture.h"

namespace game::runner_test {
namespace {

using RunGameItemTest = RunnerFixture;

TEST_F(RunGameItemTest, AnItemTouchedByAnythingButTheCharactersColliderStays) {
    RunGameItem* item = nullptr;
    Make(RunGameCharacterControllType::jump, [&] { item = Item(1, {1500, 700}); });
    game->StartGame();
    player.Step();
    GameObject* stranger = Piece("Stranger", {1500, 700}, {40, 40}, root);
    stranger->layer = engine::Settings::LayerIndex("Trigger");
    stranger->SetActive(true);
    player.Step(3);
    // At y = 300 the 40 px item spans 280 to 320, inside the car's box (260 to 340) and clear of
    // the body's (350 to 450).
    item->transform()->SetPosition(World(kCharacterAt));  // on the car, below the body
    player.Step(3);

    ASSERT_TRUE(item->gameObject());
    EXPECT_FALSE(item->isCollision);
    EXPECT_FALSE(character->faceGood->activeSelf());
    EXPECT_EQ(SoundPlays(), 0);
}

TEST_F(RunGameItemTest, AnItemMetByTheCharactersColliderIsCaughtOnceAndRemoved) {
    // A Ref reads as empty once its object is destroyed, which a raw pointer could not tell.
    engine::Ref<RunGameItem> item;
    Make(RunGameCharacterControllType::jump, [&] {
        item = Item(1, {1500, 400});
        item->gameObject()->AddComponent<RewardGold>()->rewardAmount = 7;
        AddSound(item->gameObject(), SoundEvent::EventType::complete);
    });
    game->StartGame();
    player.Step();
    item->transform()->SetPosition(World(kBodyAt));
    player.Step(3);
    EXPECT_FALSE(item) << "removed at the end of the frame it was caught in";
    EXPECT_TRUE(character->faceGood->activeSelf());
    EXPECT_EQ(Gold(), 7);
    EXPECT_EQ(SoundPlays(), 1);
}

TEST_F(RunGameItemTest, SeveralContactsInOneFrameCatchTheItemOnce) {
    engine::Ref<RunGameItem> item;
    Make(RunGameCharacterControllType::jump, [&] {
        item = Item(1, {1500, 400});
        item->gameObject()->AddComponent<RewardGold>()->rewardAmount = 7;
        AddSound(item->gameObject(), SoundEvent::EventType::complete);
    });
    game->StartGame();
    player.Step();
    // No step runs between the contacts, so the item still exists for all three; the later ones
    // must find it already caught and do nothing.
    for (int contact = 0; contact < 3; ++contact) Touch(item.get(), body);
    EXPECT_TRUE(item->isCollision);
    player.Step();
    EXPECT_FALSE(item);
    EXPECT_EQ(Gold(), 7) << "paid once";
    EXPECT_EQ(SoundPlays(), 1) << "sounded once";
    EXPECT_EQ(ShowingEffects(), 1) << "one good effect";
}

struct ScoreCase {
    // Zero is the boundary: only a score above it is good.
    int score;
    bool good;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << "score " << c.score; }

class RunGameItemScoreTest : public RunGameItemTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(RunGameItemScoreTest, AGoodItemShowsTheGoodFaceAndAnEffectABadOneTheBadFace) {
    RunGameItem* item = nullptr;
    Make(RunGameCharacterControllType::jump, [&] { item = Item(GetParam().score, {1500, 400}); });
    game->StartGame();
    player.Step();
    Touch(item, body);
    player.Step();
    EXPECT_EQ(character->faceGood->activeSelf(), GetParam().good);
    EXPECT_EQ(character->faceBad->activeSelf(), !GetParam().good);
    EXPECT_EQ(ShowingEffects(), GetParam().good ? 1 : 0);
    // A frame has passed since the touch, so this reaches about 1.07 s, just past the 1 s a face
    // shows.
    player.RunSeconds(1.05f);
    EXPECT_FALSE(character->faceGood->activeSelf() || character->faceBad->activeSelf()) << "for 1 s";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGameItemScoreTest,
                         testing::Values(ScoreCase{-1, false}, ScoreCase{0, false}, ScoreCase{1, true},
                                         ScoreCase{5, true}),
                         [](const auto& info) {
                             const int s = info.param.score;
                             // GoogleTest accepts no minus sign in a test name, so -1 becomes
                             // Minus1 and 5 stays 5.
                             return (s < 0 ? "Minus" : "") + std::to_string(s < 0 ? -s : s);
                         });

struct PayCase {
    const char* name;
    // Reward and sound are separate components, so all four combinations are tried; a score of 1
    // by itself pays nothing.
    bool reward, sound;
};
void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class RunGameItemPayTest : public RunGameItemTest, public testing::WithParamInterface<PayCase> {};

TEST_P(RunGameItemPayTest, ACaughtItemPaysOnlyItsRewardAndPlaysOnlyItsSounds) {
    RunGameItem* item = nullptr;
    Make(RunGameCharacterControllType::jump, [&] {
        item = Item(1, {1500, 400});
        if (GetParam().reward) item->gameObject()->AddComponent<RewardGold>()->rewardAmount = 7;
        if (GetParam().sound) AddSound(item->gameObject(), SoundEvent::EventType::complete);
    });
    game->StartGame();
    player.Step();
    Touch(item, body);
    player.Step();
    // The fixture gives each test a fresh user folder, so gold starts at 0 and the 7 comes from
    // the reward.
    EXPECT_EQ(Gold(), GetParam().reward ? 7 : 0);
    EXPECT_EQ(SoundPlays(), GetParam().sound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGameItemPayTest,
                         testing::Values(PayCase{"Nothing", false, false}, PayCase{"RewardOnly", true, false},
                                         PayCase{"SoundOnly", false, true}, PayCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::runner_test
