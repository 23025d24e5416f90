// The two runner scenes played from the lobby by touch alone: the game starts fresh, the lobby is scrolled
// to the runner's entry and the entry tapped; the test steers with taps and drags at moments and heights
// it reads off the screen, and checks that the run ends one background clip length after its start, that
// what was caught paid its gold, and that the finished step celebrates and leads home with the game cleared.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/FreshLaunch.h"
#include "e2e/PlayedScene.h"
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/deco/DecoItems.h"
#include "game/deco/UIDecoItem.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCharacter.h"
#include "game/stage/TutorialHint.h"
#include "game/ui/RewardGold.h"

namespace {
using engine::Vector2;
using engine::Vector3;

// The second hat of the puppy's catalogue, a free one.
constexpr int kPartyHat = 1;

struct RunnerSceneTest : test::FreshUser, test::PlayedScene {
    RunnerSceneTest() : PlayedScene("intro") {}

    // The intro, start, and the lobby with its daily popup closed.
    void ToTheLobby() {
        ASSERT_NO_FATAL_FAILURE(ToTheIntroScreen());
        player.Tap(ScreenOf("GameManager/Intro/Start"));
        ASSERT_TRUE(test::Reached(player, "lobby"));
        Look("");
        if (Showing("Canvas/Popups/Daily")) {
            player.RunSeconds(0.6f);
            player.Tap(ScreenOf("Canvas/Popups/Daily/OK"));
            player.RunSeconds(2);
        }
    }
    // The lobby scrolled until `entry` is well on screen, the entry tapped and `scene` reached.
    void OpenEntry(const std::string& entry, const std::string& scene) {
        const std::string path = "Canvas/Scroll/Content/" + entry;
        for (int tap = 0; tap < 6 && !WellOnScreen(path); ++tap) {
            player.Tap(ScreenOf(ScreenOf(path).x < 250 ? "Canvas/Left" : "Canvas/Right"));
            player.RunSeconds(1.2f);
        }
        ASSERT_TRUE(WellOnScreen(path)) << entry << " at x " << ScreenOf(path).x;
        player.Tap(ScreenOf(path));
        ASSERT_TRUE(test::Reached(player, scene));
    }
    // From the intro to the lobby and the runner `entry`; then reads the runner step `step` of `scene`.
    void OpenFromTheLobby(const std::string& entry, const std::string& scene, const std::string& step) {
        ASSERT_NO_FATAL_FAILURE(ToTheLobby());
        EXPECT_TRUE(Showing("Canvas/Scroll/Content/" + entry + "/Picture"));
        ASSERT_NO_FATAL_FAILURE(OpenEntry(entry, scene));
        Look("Canvas/Step Base/Stage/");
        run = Find<game::RunGame>(step);
        Look("Canvas/Step Base/Stage/" + step + "/");
        ASSERT_TRUE(run);
        runLength = Find<engine::Animation>("BG")->clip->length;
        goldAtStart = game::UserDataManager::instance()->GetGold();
    }
    bool WellOnScreen(const std::string& path) const {
        const Vector2 at = ScreenOf(path);
        return at.x > 250 && at.x < static_cast<float>(engine::Screen::width()) - 250;
    }
    // Frames until the background starts to play: the run's start.
    void WaitForTheStart() {
        auto* bg = Find<engine::Animation>("BG");
        for (int i = 0; i < 120 && !bg->isPlaying(); ++i) player.Step();
        ASSERT_TRUE(bg->isPlaying());
        startFrame = frame = 0;
    }
    void Step(int frames = 1) {
        player.Step(frames);
        frame += frames;
    }
    float RunTime() const { return static_cast<float>(frame - startFrame) * player.frameTime(); }

    float X(const std::string& path) const { return Object(path)->transform()->position().x; }
    // Steps until `item` is `lead` seconds away from the character at the speed it now comes at.
    testing::AssertionResult WaitUntilAhead(const std::string& item, float lead) {
        float before = X(item);
        for (int i = 0; i < 60 * 30; ++i) {
            Step();
            if (!Object(item)) break;
            const float now = X(item), speed = (before - now) / player.frameTime();
            before = now;
            if (speed > 0 && (now - X("Character")) / speed <= lead) return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << item << (Object(item) ? " never came near" : " is gone");
    }
    // Where the character's catching collider is centred, in world units.
    Vector3 CatchCentre() const {
        engine::GameObject* body = Object("Character/Pomi");
        const Vector2 offset = body->GetComponent<engine::BoxCollider2D>()->offset;
        return body->transform()->TransformPoint({offset.x, offset.y, 0});
    }
    // A tap on the open sky makes the puppy jump (or the balloon bob).
    void Tap() {
        player.Tap({1400, 300});
        frame += 2;
    }
    // A finger on the open sea drags `pixels` up (or down when negative) and lifts.
    void DragBy(float pixels) {
        const Vector2 from{1400, 540};
        player.Press(from);
        Step();
        for (int i = 1; i <= 12; ++i) {
            player.MoveTo(from + Vector2{0, pixels * static_cast<float>(i) / 12});
            Step();
        }
        player.Release();
        Step();
    }
    static Vector2 ScreenOfWorld(Vector3 world) {
        const Vector3 at = engine::Camera::main()->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    // The name of the hat shown on the anchor of the puppy's container at `path`; empty for none.
    std::string WornHat(const std::string& path) const {
        engine::GameObject* anchor = Find<game::DecoItems>(path) ? Object(path + "/Hat Pos") : nullptr;
        if (!anchor) return "no container";
        for (int i = 0; i < anchor->childCount(); ++i)
            if (anchor->GetChild(i)->activeInHierarchy()) return anchor->GetChild(i)->name;
        return "";
    }
    int RewardOf(const std::string& item) const { return Find<game::RewardGold>(item)->rewardAmount; }
    int GoldWon() const { return game::UserDataManager::instance()->GetGold() - goldAtStart; }

    // The run ends by itself one clip length after its start; the step finishes and the lobby returns
    // with the game cleared.
    void EndsOnTimeAndGoesHome(const std::string& scene, const std::string& entry) {
        while (log.Count("Game End") == 0 && RunTime() < runLength + 1) {
            Step();
            slowed = slowed || run->slow;
        }
        EXPECT_EQ(log.Count("Game End"), 1);
        EXPECT_NEAR(RunTime(), runLength, 2.5f * player.frameTime()) << "one background clip length";
        EXPECT_EQ(log.Count("Finish Step"), 1);
        engine::GameObject* celebration = this->scene->Find("Canvas/Celebration");
        ASSERT_TRUE(celebration);
        bool celebrated = false;
        for (float t = 0; t < 4 && !celebrated; t += player.frameTime()) {
            player.Step();
            celebrated = celebration->activeInHierarchy();
        }
        EXPECT_TRUE(celebrated) << "a celebration after the run";
        ASSERT_TRUE(test::Reached(player, "lobby", 8));
        EXPECT_TRUE(game::GameManager::instance()->IsClearGame(scene));
        Look("");
        EXPECT_TRUE(Showing("Canvas/Scroll/Content/" + entry + "/Cleared"));
    }

    game::RunGame* run = nullptr;
    float runLength = 0;
    int goldAtStart = 0;
    int frame = 0, startFrame = 0;
    bool slowed = false;  // a slowdown was seen while waiting for the end
};

TEST_F(RunnerSceneTest, ThePuppyJumpsForTheStarsAndOverAHayBaleAndTheRunEndsOnTime) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLobby("Runner Jump", "runner_jump", "Run"));
    EXPECT_GE(runLength, 25);
    EXPECT_LE(runLength, 40);
    ASSERT_NO_FATAL_FAILURE(WaitForTheStart());

    for (const std::string star : {"BG/Track/Star 1", "BG/Track/Star 2"}) {
        const int reward = RewardOf(star);
        ASSERT_TRUE(WaitUntilAhead(star, 0.5f));
        const int gold = GoldWon();
        Tap();
        Step(40);
        EXPECT_FALSE(Object(star)) << star << " caught in the air";
        EXPECT_EQ(GoldWon(), gold + reward) << star << " paid its gold";

        if (star != "BG/Track/Star 1") continue;
        ASSERT_TRUE(WaitUntilAhead("BG/Track/Hay Bale 1", 0.5f));
        Tap();
        for (int i = 0; i < 60; ++i) {
            Step();
            ASSERT_FALSE(run->slow) << "jumped clear of the hay";
        }
    }
    ASSERT_NO_FATAL_FAILURE(EndsOnTimeAndGoesHome("runner_jump", "Runner Jump"));
}

TEST_F(RunnerSceneTest, TheBalloonIsDraggedToTheStarsStaysOnScreenWhenDraggedOffAndTheFlightEndsOnTime) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLobby("Runner Fly", "runner_fly", "Fly"));
    EXPECT_GE(runLength, 25);
    EXPECT_LE(runLength, 40);
    ASSERT_NO_FATAL_FAILURE(WaitForTheStart());

    // A tap without a drag moves nothing, but the balloon answers it.
    Tap();
    EXPECT_TRUE(Find<engine::Animation>("Character")->isPlaying()) << "the balloon bobs";

    DragOffScreen("Character", {0, 3000});
    frame += 22;
    EXPECT_TRUE(OnScreen("Character")) << "dragged far up, the balloon stays at the top";
    DragOffScreen("Character", {0, -6000});
    frame += 22;
    EXPECT_TRUE(OnScreen("Character")) << "and far down, at the bottom";

    for (const std::string star : {"BG/Track/Star 1", "BG/Track/Star 2", "BG/Track/Star 3"}) {
        const int reward = RewardOf(star);
        ASSERT_TRUE(WaitUntilAhead(star, 1.2f));
        const int gold = GoldWon();
        DragBy(ScreenOfWorld(Object(star)->transform()->position()).y - ScreenOfWorld(CatchCentre()).y);
        ASSERT_TRUE(WaitUntilAhead(star, -0.3f) || !Object(star));
        EXPECT_FALSE(Object(star)) << star << " caught";
        EXPECT_EQ(GoldWon(), gold + reward) << star << " paid its gold";
    }
    ASSERT_NO_FATAL_FAILURE(EndsOnTimeAndGoesHome("runner_fly", "Runner Fly"));
}

// The hat the child puts on the puppy in the bedroom is the one it wears on the run, also after a restart.
TEST_F(RunnerSceneTest, ThePuppyWearsTheHatChosenInTheBedroomAlsoAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    ASSERT_NO_FATAL_FAILURE(OpenEntry("Room", "room"));
    Look("Canvas/Step Base/Bedroom/");
    player.RunSeconds(4);  // the room's step starts and its lists glide up
    player.Tap(ScreenOf("Decorate/Panel/Next"));
    player.RunSeconds(6);  // the room is saved; the puppy's step starts and its list glides up
    ASSERT_TRUE(Showing("Dress Pomi/Panel"));
    EXPECT_EQ(WornHat("Room/Puppy/DecoHat/Pomi"), "Sun Hat") << "nothing chosen yet: the default";
    engine::GameObject* items = Object("Dress Pomi/Panel/Items/Content");
    ASSERT_EQ(items->childCount(), 6);
    EXPECT_FALSE(items->GetChild(5)->GetComponent<game::UIDecoItem>()->useEnable) << "the crown costs gold";
    player.Tap(ScreenOfWorld(items->GetChild(kPartyHat)->transform()->position()));
    player.Step();
    EXPECT_EQ(WornHat("Room/Puppy/DecoHat/Pomi"), "Party Hat");
    player.Tap(ScreenOf("Dress Pomi/Panel/Next"));
    ASSERT_TRUE(test::Reached(player, "lobby", 10));
    Look("");

    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "the first run");
        if (restarted) {
            Relaunch("intro");
            ASSERT_NO_FATAL_FAILURE(ToTheLobby());
        }
        ASSERT_NO_FATAL_FAILURE(OpenEntry("Runner Jump", "runner_jump"));
        Look("Canvas/Step Base/Stage/Run/");
        ASSERT_NO_FATAL_FAILURE(WaitForTheStart());
        Step(120);
        EXPECT_EQ(WornHat("Character/Pomi/DecoHat/Pomi"), "Party Hat") << "mid-run";
        Tap();
        Step(10);
        EXPECT_TRUE(Find<game::RunGameCharacter>("Character")->isJump) << "the hat takes no touches";
    }
}

struct Runner {
    const char* name;
    const char* entry;
    const char* scene;
    const char* step;
};
void PrintTo(const Runner& r, std::ostream* os) { *os << r.scene; }

struct UntouchedRunnerTest : RunnerSceneTest, testing::WithParamInterface<Runner> {};

TEST_P(UntouchedRunnerTest, ARunNobodyTouchesStillEndsOnTimeAndClears) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLobby(GetParam().entry, GetParam().scene, GetParam().step));
    ASSERT_NO_FATAL_FAILURE(WaitForTheStart());
    // Nobody touches: the hand shows the gesture as the run starts and again after each quiet while.
    auto* hint = Find<game::TutorialHint>("Hint");
    ASSERT_TRUE(hint);
    int showings = 0;
    for (bool was = false; RunTime() < 20; was = hint->playing) {
        Step();
        if (hint->playing && !was) ++showings;
        if (showings == 0) {
            ASSERT_LT(RunTime(), 0.5f) << "shown as the run starts";
        }
    }
    EXPECT_GE(showings, 2);
    ASSERT_NO_FATAL_FAILURE(EndsOnTimeAndGoesHome(GetParam().scene, GetParam().entry));
    EXPECT_TRUE(slowed) << "obstacles slowed the run, and it still ended on time";
    EXPECT_EQ(log.Count("No Sound Source"), 0) << "every catch had a source to sound on";
}

INSTANTIATE_TEST_SUITE_P(Scenes, UntouchedRunnerTest,
                         testing::Values(Runner{"Jump", "Runner Jump", "runner_jump", "Run"},
                                         Runner{"Fly", "Runner Fly", "runner_fly", "Fly"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
