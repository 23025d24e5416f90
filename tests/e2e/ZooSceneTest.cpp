/*
 * Plays the "zoo" scene with presses, moves and taps, and judges progress by which scene paths
 * show and how often "Finish Step" was logged. The fixture has one method per stage, all working
 * on the scene, player and log of PlayedScene. The stages must run in order, as each expects the
 * running count left by the one before: 1 after the owl, 2 after the stars, 3 after the sun, 4
 * after the animals. The waits between touches matter as much as the touches, because a stage's
 * objects are expected to show only after them. One test stops at the owl; the other two play
 * through to the end.
 */
#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {
const std::string kNight = "Canvas/Step Base/Night/";
const std::string kDay = "Canvas/Step Base/Day/";
// Built from kDay, so it has to stay below it: constants of one file are initialised from top to
// bottom.
const std::string kAnimals = kDay + "Animals/Zoo Animals/";

// The zoo played by touch alone; the test only reads where things are and what shows.
struct ZooSceneTest : test::PlayedScene {
    ZooSceneTest() : PlayedScene("zoo") {}

    // A missing scene or object records a failure naming the path and gives null. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    GameObject* Find(const std::string& path) {
        GameObject* go = scene ? scene->Find(path) : nullptr;
        EXPECT_TRUE(go) << path;
        return go;
    }
    bool Showing(const std::string& path) { return Find(path)->activeInHierarchy(); }
    // Projects through the main camera and drops the depth, which gives the screen coordinates
    // that Press, MoveTo and Tap take.
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 ScreenOf(const std::string& path) { return ScreenOf(Find(path)->transform()->position()); }
    // Where a tool's circle collider sits, from the tool's own position.
    static Vector3 TipOffset(GameObject* tool) {
        // The collider's offset is local to the tool. TransformPoint takes it to world space, and
        // subtracting the position leaves only the displacement from the tool's origin to its tip.
        Vector2 offset = tool->GetComponent<CircleCollider2D>()->offset;
        return tool->transform()->TransformPoint(Vector3{offset.x, offset.y, 0}) -
               tool->transform()->position();
    }

    // A finger picks the tool up, brings its tip onto `target` and holds it there for `seconds`.
    void Hold(const std::string& toolPath, const std::string& target, float seconds) {
        GameObject* tool = Find(toolPath);
        Vector2 from = ScreenOf(tool->transform()->position());
        // The finger grips the tool at its position, so it aims short of the target by the tip's
        // offset: with the tip one unit above the origin, the finger stops one unit below the
        // target.
        Vector2 to = ScreenOf(Find(target)->transform()->position() - TipOffset(tool));
        player.Press(from);
        player.Step();
        // The way is cut into thirty moves with a step after each, so the tool is dragged along
        // and does not jump. Move 15 is halfway and move 30 is exactly `to`.
        for (int i = 1; i <= 30; ++i) {
            player.MoveTo(Vector2::Lerp(from, to, i / 30.f));
            player.Step();
        }
        // The finger is still down on return, so the caller can check things in mid-hold and must
        // end with Lift or LiftAway.
        player.RunSeconds(seconds);
    }
    // The finger sweeps the held tool off to `away` and lifts.
    void LiftAway(Vector2 away) {
        player.MoveTo(away);
        // The finger stays down for these steps, so the tool has left the target before it is let
        // go.
        player.Step(10);
        player.Release();
        player.Step();
    }
    void Lift() {
        player.Release();
        player.Step();
    }
    // Step 1: the wand, from wherever it is, is held on the owl until it wakes.
    void WakeTheOwl() {
        // Longer than the 2.5 seconds that the first test below finds to be enough.
        Hold(kNight + "Owl/Tools/Magic Wand", kNight + "Owl/Owl Branch/Owl", 3.5f);
        Lift();
        EXPECT_TRUE(Showing(kNight + "Owl/Owl Branch/Owl/Awake"));
        EXPECT_EQ(log.Count("Finish Step"), 1);
        EXPECT_TRUE(Showing(kNight + "Owl/Clear Sparkles")) << "the step sparkles";
    }
    // Step 2: three stars are tapped.
    void CollectTheStars() {
        // The stars' stage needs this time to appear; the loop asserts that each star shows before
        // it is tapped.
        player.RunSeconds(2.6f);
        for (int n : {1, 2, 3}) {
            const std::string star = kNight + "Stars/Sky Stars/Star " + std::to_string(n);
            auto* image = Find(star)->GetComponent<Image>();
            // A failed ASSERT leaves only this method, which is why the callers wrap each stage in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(image && Showing(star));
            player.Tap(ScreenOf(star));
            player.RunSeconds(0.8f);
            EXPECT_LT(image->color.a, 0.05f) << "star " << n << " is collected";
            EXPECT_FALSE(image->raycastTarget) << "and cannot be taken twice";
        }
        player.Step(2);
        EXPECT_EQ(log.Count("Finish Step"), 2);
    }
    // Step 3: the sun held where the moon is turns the night into day.
    void BringUpTheSun() {
        player.RunSeconds(2.6f);
        // The alpha of this image measures the sunrise: 0 before the touch, between 0.1 and 0.8
        // after about one second of holding, and 1 at the end.
        auto* day = Find(kNight + "Day Sky")->GetComponent<Image>();
        ASSERT_TRUE(day);
        EXPECT_TRUE(Showing(kNight + "Day Sky"));
        EXPECT_FLOAT_EQ(day->color.a, 0) << "still night";
        Hold(kNight + "Sunrise/Tools/Sun", kNight + "Sunrise/Sun Spot", 1);
        EXPECT_FALSE(Showing(kNight + "Sunrise/Sun Spot/Sun Hint"))
            << "the ghost sun goes at the first touch";
        EXPECT_GT(day->color.a, 0.1f);
        EXPECT_LT(day->color.a, 0.8f) << "the day is coming";
        // Hold left the finger down, so this goes on with the same hold, to about three seconds in
        // all.
        player.RunSeconds(2);
        Lift();
        EXPECT_FLOAT_EQ(day->color.a, 1) << "day";
        EXPECT_FALSE(Showing(kNight + "Sunrise/Tools/Sun")) << "the carried sun has joined the sky's";
        EXPECT_EQ(log.Count("Finish Step"), 3);
    }
    // The light covers the change to the zoo by day.
    void ChangeToTheDay() {
        // The cover is looked at twice, 2.2 and 3.4 seconds after the sun's step: it must be on at
        // the first look and gone at the second.
        player.RunSeconds(2.2f);
        EXPECT_TRUE(Showing("Canvas/UI Change")) << "the cover is on";
        player.RunSeconds(1.2f);
        EXPECT_FALSE(Showing("Canvas/UI Change"));
        // Asks for the object's own flag, not for its state in the hierarchy as Showing does. Find
        // has to reach the object even while it is switched off.
        EXPECT_FALSE(Find("Canvas/Step Base/Night")->activeSelf());
        EXPECT_TRUE(Showing(kDay + "Zoo Park"));
    }
    // Step 4: the animals, tapped.
    void PlayWithTheAnimals() {
        player.Tap(ScreenOf(kAnimals + "Lion"));
        player.Step(10);
        EXPECT_TRUE(Showing(kAnimals + "Lion/Roar")) << "the lion roars";
        player.Tap(ScreenOf(kAnimals + "Elephant"));
        player.Step(10);
        EXPECT_TRUE(Showing(kAnimals + "Elephant/Trumpet")) << "the elephant trumpets";
        for (int jump = 1; jump <= 4; ++jump) {
            player.Tap(ScreenOf(kAnimals + "Monkey"));
            player.Step(10);
            EXPECT_TRUE(Showing(kAnimals + "Monkey/Jump")) << "jump " << jump;
            // Gives the monkey time to sit down again before the next tap.
            player.RunSeconds(0.6f);
            EXPECT_TRUE(Showing(kAnimals + "Monkey/Sit")) << "the monkey sits after jump " << jump;
            // After the fourth jump the count may change at any moment, so it is checked only
            // after the further second below.
            if (jump < 4) {
                EXPECT_EQ(log.Count("Finish Step"), 3) << "the monkey has more jumps to go";
            }
        }
        player.RunSeconds(1);
        EXPECT_EQ(log.Count("Finish Step"), 4) << "the last step is done";
    }
    // Each step after the owl's in its turn, and the change to the day between the stages.
    void FinishAfterTheOwl() {
        ASSERT_NO_FATAL_FAILURE(CollectTheStars());
        ASSERT_NO_FATAL_FAILURE(BringUpTheSun());
        ASSERT_NO_FATAL_FAILURE(ChangeToTheDay());
        ASSERT_NO_FATAL_FAILURE(PlayWithTheAnimals());
    }
};

TEST_F(ZooSceneTest, TheOwlWakesOnlyWhileTheWandIsHeldOnIt) {
    player.RunSeconds(1.2f);
    const std::string owl = kNight + "Owl/Owl Branch/Owl";
    Hold(kNight + "Owl/Tools/Magic Wand", owl, 1);
    LiftAway({1500, 300});
    // More than four seconds have now passed since the wand reached the owl, longer than the hold
    // that wakes it below. An owl that woke by elapsed time alone would be caught here.
    player.RunSeconds(3);
    EXPECT_TRUE(Showing(owl + "/Asleep")) << "a short touch of the wand only makes the owl stir";
    EXPECT_FALSE(Showing(owl + "/Awake"));
    EXPECT_EQ(log.Count("Finish Step"), 0);

    Hold(kNight + "Owl/Tools/Magic Wand", owl, 2.5f);
    Lift();
    player.RunSeconds(1);
    EXPECT_TRUE(Showing(owl + "/Awake")) << "held on long enough, the owl wakes";
    EXPECT_FALSE(Showing(owl + "/Asleep"));
    EXPECT_EQ(log.Count("Finish Step"), 1);
}

TEST_F(ZooSceneTest, TheWandDraggedFarPastTheWindowsEdgeStaysOnScreenAndStillWakesTheOwl) {
    player.RunSeconds(1.2f);
    DragOffScreen(kNight + "Owl/Tools/Magic Wand", {4000, 0});
    EXPECT_TRUE(OnScreen(kNight + "Owl/Tools/Magic Wand")) << "the wand can be picked up again";
    EXPECT_EQ(log.Count("Finish Step"), 0);
    // Hold starts from the wand's present position, so this also shows that the wand can be
    // gripped where the drag left it.
    ASSERT_NO_FATAL_FAILURE(WakeTheOwl());
    ASSERT_NO_FATAL_FAILURE(FinishAfterTheOwl());
}

TEST_F(ZooSceneTest, PlayedByTouchNightTurnsToDayAndTheZooStaysOnScreen) {
    player.RunSeconds(1.2f);
    ASSERT_NO_FATAL_FAILURE(WakeTheOwl());
    ASSERT_NO_FATAL_FAILURE(FinishAfterTheOwl());

    // Idle time in which a step that ran again would raise the count above 4, or a second change
    // of stage would show the cover.
    player.RunSeconds(4);
    // The zoo by day stays, every animal sitting calm.
    EXPECT_TRUE(Showing(kDay + "Zoo Park"));
    for (const char* calm : {"Lion/Calm", "Elephant/Calm", "Monkey/Sit"})
        EXPECT_TRUE(Showing(kAnimals + calm));
    EXPECT_FALSE(Showing("Canvas/UI Change"));
    EXPECT_EQ(log.Count("Finish Step"), 4) << "nothing runs again";
    // The count runs over the whole play, so one sound without a source in any stage fails here.
    EXPECT_EQ(log.Count("No Sound Source"), 0) << "every sound had a source to play on";
}
}  // namespace
