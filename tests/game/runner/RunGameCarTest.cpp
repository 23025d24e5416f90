/*
 * Checks how the runner game's car reacts to obstacles and how its unicorn reacts to items.
 * Objects are placed straight onto the character and taken off again, with frames stepped in
 * between so the contacts are noticed. A marked obstacle slows the game and starts an effect and a
 * sound, while a passing item takes a sparkle from a list that is filled up again later.
 */
#include "game/runner/RunGameCar.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/runner/RunGameUnicorn.h"
#include "tests/game/runner/RunnerFixture.h"

namespace game::runner_test {
namespace {

class RunGameCarTest : public RunnerFixture {
  protected:
    /// Times the car's effect was started (each start raises its particles by 100).
    int BumpStarts() const {
        // Includes inactive objects, so it also works while the effect is hidden. A sorting order
        // of 200 / 100 means two starts; the integer division drops any starting order below 100.
        return car->effect->GetComponentInChildren<engine::ParticleSystem>(true)->sortingOrder / 100;
    }
    /// The obstacle runs into the car and on past it.
    void HitAndPass(GameObject* obstacle) {
        // Two frames on the car and two away from it, four in all. Moving off again makes the next
        // call a new contact instead of a continued one.
        obstacle->transform()->SetPosition(World(kCharacterAt));
        player.Step(2);
        obstacle->transform()->SetPosition(World({1500, 100}));
        player.Step(2);
    }
};

TEST_F(RunGameCarTest, AnUnmarkedObstacleDoesNothing) {
    GameObject* stone = nullptr;
    // Same place and size of test as for a marked obstacle; the false flag is what makes it
    // harmless.
    Make(RunGameCharacterControllType::jump, [&] { stone = Obstacle(false, {1500, 100}); });
    game->StartGame();
    player.Step();
    EXPECT_FALSE(car->effect->activeSelf()) << "hidden before the first frame";
    HitAndPass(stone);
    EXPECT_FALSE(game->slow);
    EXPECT_FLOAT_EQ(Run()->speed, 1);
    EXPECT_FALSE(car->effect->activeSelf());
    EXPECT_EQ(BumpStarts(), 0);
    EXPECT_EQ(SoundPlays(), 0);
}

// The three hits start at about 0, 0.27 and 0.83 s. The second falls within the first hit's 0.5 s
// sound and the third after it, so there are three bumps but two sounds.
TEST_F(RunGameCarTest, MarkedHitsWithin2sBumpEachTimeButSlowOnceAndSoundOnlyOnceTheLastSoundEnded) {
    GameObject* hay = nullptr;
    Make(RunGameCharacterControllType::jump, [&] { hay = Obstacle(true, {1500, 100}); });
    game->StartGame();
    player.Step();
    HitAndPass(hay);
    EXPECT_TRUE(game->slow);
    EXPECT_FLOAT_EQ(Run()->speed, 0.5f);
    EXPECT_TRUE(car->effect->activeSelf());
    EXPECT_EQ(BumpStarts(), 1);
    EXPECT_EQ(SoundPlays(), 1);

    player.RunSeconds(0.2f);
    HitAndPass(hay);  // its 0.5 s sound still playing
    EXPECT_EQ(BumpStarts(), 2);
    EXPECT_EQ(SoundPlays(), 1);
    player.RunSeconds(0.5f);
    HitAndPass(hay);
    EXPECT_EQ(BumpStarts(), 3);
    EXPECT_EQ(SoundPlays(), 2) << "the sound had ended";
    EXPECT_FLOAT_EQ(Run()->speed, 0.5f);

    // Runs to one frame past 2 s from the first hit: 0.2 s and 0.5 s have been waited, and 12
    // frames went into the three passes. A slowdown restarted by a later hit would still be on at
    // this point.
    player.RunSeconds(2 - 0.2f - 0.5f - 12 / 60.f + 1 / 60.f);
    EXPECT_FALSE(game->slow) << "one slowdown, 2 s from the first hit";
    EXPECT_FLOAT_EQ(Run()->speed, 1);
}

class RunGameUnicornTest : public RunnerFixture {
  protected:
    // Everything is wired inside the function given to Make, and `before` runs last in it, so a
    // test can add its obstacles and items before the game starts.
    void MakeWithUnicorn(std::function<void()> before) {
        Make(RunGameCharacterControllType::dragUpDown, [&] {
            GameObject* characterObject = character->gameObject();
            GameObject* friendObject =
                Rect("Unicorn", kCharacterAt + Vector2{-150, 0}, {100, 100}, characterObject);
            run = friendObject->AddComponent<engine::Animation>();
            // With automatic play off, a running clip later on shows that the component started
            // it.
            run->playAutomatically = false;
            run->clips.push_back(Clip("GameStable_Unicorn_Run_Idle_01", 1, "", "localScale.x"));
            GameObject* sparkle = Rect("Sparkle", kCharacterAt, {10, 10}, characterObject);
            sparkle->AddComponent<Effect>();
            // A short effect, so that it is long over within the 2 s the test waits for it to come
            // back.
            GameObject::Create("Stars", sparkle)->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
            unicorn = characterObject->AddComponent<RunGameUnicorn>();
            unicorn->unicorn = friendObject;
            unicorn->effect = sparkle;
            before();
        });
        game->StartGame();
        player.Step();
    }
    engine::Animation* run = nullptr;
    RunGameUnicorn* unicorn = nullptr;
};

TEST_F(RunGameUnicornTest, ItRunsAndSparklesWhereAnItemPassesThroughTheCharacterButNotForObstacles) {
    GameObject* hay = nullptr;
    RunGameItem* apple = nullptr;
    MakeWithUnicorn([&] {
        hay = Obstacle(true, {1500, 100});
        apple = Item(1, {1500, 700});
    });
    EXPECT_TRUE(run->IsPlaying("GameStable_Unicorn_Run_Idle_01"));
    EXPECT_FALSE(unicorn->effect->activeSelf());
    // Ten sparkles are ready after the first frame; the counts below are measured against this.
    ASSERT_EQ(unicorn->effectList.size(), 10u);

    hay->transform()->SetPosition(World(kCharacterAt + Vector2{60, 0}));
    player.Step(2);
    EXPECT_EQ(unicorn->effectList.size(), 10u) << "not for an obstacle";

    const Vector3 at = World(kCharacterAt + Vector2{-60, 0});
    apple->transform()->SetPosition(at);
    player.Step(2);
    // One sparkle was taken off the list for the passing item, 10 - 1 = 9.
    ASSERT_EQ(unicorn->effectList.size(), 9u);
    GameObject* shown = nullptr;
    // The spare sparkles have the same name, so being active tells the shown one apart. The search
    // has to include inactive objects, hence the filter.
    for (Effect* effect : character->gameObject()->GetComponentsInChildren<Effect>(true))
        if (effect->gameObject()->name == "Sparkle" && effect->gameObject()->activeSelf())
            shown = effect->gameObject();
    ASSERT_TRUE(shown);
    // It appears at the item's x and y and not at the character's, with z 5 less than the unicorn
    // component's.
    EXPECT_TRUE(input_test::Near(shown->transform()->position(),
                                 {at.x, at.y, unicorn->transform()->position().z - 5}));
    EXPECT_TRUE(apple->gameObject()) << "passing the car is not a catch";
    player.RunSeconds(2);
    // Once its effect has ended the sparkle goes back on the list, so the supply does not run out
    // as items keep passing.
    EXPECT_EQ(unicorn->effectList.size(), 10u);
}

}  // namespace
}  // namespace game::runner_test
