/*
 * Loads a complete stage scene from the fixture folder and plays it with simulated taps, checking
 * the order of steps and stages, the visibility of each step's part groups, touch blocking after a
 * finish and the movement of the step frame. The fixture loads the scene in its constructor, and
 * tests then look objects up by path. Taps and run times have to follow the waits set in the
 * scene, because a tap made before a step starts would not count for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStep.h"

using namespace engine;
using game::GameStep;

namespace {
// The fixture stage scene played headless by taps alone; the test reads states, never drives components.
struct StageSceneTest : testing::Test {
    Player player;
    Scene* scene = nullptr;
    StageSceneTest() {
        // The content folder has to be set before the load, which looks the scene up by name. A
        // single frame is enough to complete it.
        Paths::SetContent(MEADOW_FIXTURES_DIR "/content");
        game::RegisterTypes();
        auto load = SceneManager::LoadSceneAsync("stage_spine");
        player.Step();
        EXPECT_TRUE(load->isDone && !load->failed);
        scene = SceneManager::GetActiveScene();
    }
    ~StageSceneTest() override { Paths::SetContent(""); }

    GameObject* Go(const std::string& path) { return scene->Find("Canvas/Step Base/" + path); }
    // Stages and steps count from 1 here, as in the object names. A missing object gives null, so
    // a test can assert on the result first.
    GameStep* Step(int stage, int step) {
        auto* go = Go("Stage " + std::to_string(stage) + "/Step " + std::to_string(step));
        return go ? go->GetComponent<GameStep>() : nullptr;
    }
    // Screen pixels of a UI position on the 1920 × 1080 canvas.
    static Vector2 Screen(float x, float y) { return {960 + x, 540 + y}; }
};

// What happens, frame by frame: which step is started, the overlay, the closing character.
struct Timeline {
    std::vector<std::string> events;
    std::string last;
    // Runs of the same state collapse into one entry, so the timeline holds changes and not
    // frames: "waiting" seen for 30 frames and then "transition" gives two entries.
    void Note(const std::string& what) {
        if (what != last) events.push_back(what);
        last = what;
    }
};

TEST_F(StageSceneTest, PlaysStepsAndStagesInOrderAndStaysAtTheEnd) {
    LogCapture log;
    Timeline timeline;
    auto* uiChange = scene->Find("Canvas/UI Change");
    auto* outro = scene->Find("Canvas/Outro");
    ASSERT_TRUE(uiChange && outro && Step(1, 1) && Step(2, 2));
    // Later assignments win, so the closing character outranks the overlay, and the overlay
    // outranks a started step. With none of them the state is "waiting".
    auto observe = [&] {
        std::string now = "waiting";
        for (int stage = 1; stage <= 2; ++stage)
            for (int step = 1; step <= 2; ++step)
                if (Step(stage, step)->start)
                    now = "stage " + std::to_string(stage) + " step " + std::to_string(step);
        if (uiChange->activeSelf()) now = "transition";
        if (outro->activeSelf()) now = "outro";
        timeline.Note(now);
    };
    auto run = [&](float seconds) {
        // Frames are 1/60 s, so run(0.6f) looks at 36 of them. Observing after each one keeps a
        // state that lasts a few frames from being missed.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            player.Step();
            observe();
        }
    };
    auto tap = [&](Vector2 at) {
        player.Tap(at);
        observe();
        observe();
    };

    run(0.6f);  // the ready wait
    tap(Screen(-500, 0));
    tap(Screen(0, 0));
    EXPECT_EQ(log.Count("Finish Step"), 0) << "two events still outstanding";
    tap(Screen(-500, 0));  // Fill A needs a second tap
    tap(Screen(500, 0));
    EXPECT_EQ(log.Count("Finish Step"), 1);
    run(1.0f + 0.5f + 2.2f);  // finish wait, start wait, skip time: nobody touches step 2
    EXPECT_EQ(log.Count("Finish Step"), 1) << "a skipped step logs no clear";
    run(0.5f + 0.9f);  // finish wait, then the overlay covers and uncovers
    run(0.5f);         // the step frame settles
    tap(Screen(-300, 0));
    run(0.6f);
    tap(Screen(300, 0));
    run(0.6f + 1.2f);
    // One clear from stage 1 and one from each step of stage 2 make 3; the skipped step adds none.
    EXPECT_EQ(log.Count("Finish Step"), 3);

    const std::vector<std::string> expected = {
        "waiting",        "stage 1 step 1", "waiting",        "stage 1 step 2", "waiting", "transition",
        "stage 2 step 1", "waiting",        "stage 2 step 2", "waiting",        "outro"};
    EXPECT_EQ(timeline.events, expected);
    // No scene loader: the scene stays, showing its last step.
    EXPECT_EQ(SceneManager::GetActiveScene(), scene);
    EXPECT_TRUE(Go("Stage 2")->activeInHierarchy());
    EXPECT_FALSE(Go("Stage 1")->activeSelf());
}

TEST_F(StageSceneTest, PartGroupsFollowTheStepsLife) {
    // Each flag is the expected activeSelf of a part group at one moment of its step's life, in
    // the order the moments occur.
    struct Row {
        const char* group;
        bool init, ready, start, finish, end;
    };
    // Rows differ in when a group appears and whether it outlives the finish wait. "Active Show"
    // is off at first, on from ready to finish and off at the end, while "Hide And Show" has the
    // same beginning but stays on.
    const Row rows[] = {
        {"Always", true, true, true, true, true},         {"Show And Hide", true, true, true, true, false},
        {"Active Show", false, true, true, true, false},  {"Hide And Show", false, true, true, true, true},
        {"Tutorial", false, true, true, true, false},     {"Tools", false, true, true, true, false},
        {"Finish Show", false, false, false, true, true}, {"Intro", false, false, true, true, true},
    };
    // The member pointer selects the column to compare. A failed ASSERT leaves just this lambda,
    // so later moments are still checked.
    auto check = [&](const char* stepPath, bool Row::*moment, const char* name) {
        for (const Row& row : rows) {
            GameObject* go = Go(std::string(stepPath) + "/" + row.group);
            ASSERT_TRUE(go) << row.group;
            // activeSelf ignores the parents, so a group's own state can be read even when its
            // step or stage is off.
            EXPECT_EQ(go->activeSelf(), row.*moment) << row.group << " at " << name;
        }
    };
    // Stage 2 waits untouched in its first state while stage 1 plays.
    check("Stage 2/Step 1", &Row::init, "initialisation");
    check("Stage 1/Step 1", &Row::ready, "ready");
    player.RunSeconds(0.55f);
    ASSERT_TRUE(Step(1, 1)->start);
    check("Stage 1/Step 1", &Row::start, "start");
    // Fill A takes two taps and the other two events one each, so the fourth tap finishes the
    // step.
    player.Tap(Screen(-500, 0));
    player.Tap(Screen(-500, 0));
    player.Tap(Screen(0, 0));
    player.Tap(Screen(500, 0));
    ASSERT_FALSE(Step(1, 1)->start);
    check("Stage 1/Step 1", &Row::finish, "finish");
    EXPECT_TRUE(Go("Stage 1/Step 1/Clear Effect")->activeSelf()) << "the clear effect plays";
    // Just past the 1 s finish wait, when the groups take their end state and step 2 is switched
    // on.
    player.RunSeconds(1.05f);
    check("Stage 1/Step 1", &Row::end, "the end of the finish wait");
    EXPECT_FALSE(Go("Stage 1/Step 1/Clear Effect")->activeSelf()) << "and hides itself";
    EXPECT_TRUE(Step(1, 2)->gameObject()->activeSelf());
}

TEST_F(StageSceneTest, FinishedStepsImagesStopTakingTouches) {
    player.RunSeconds(0.55f);
    player.Tap(Screen(-500, 0));
    player.Tap(Screen(-500, 0));
    player.Tap(Screen(0, 0));
    player.Tap(Screen(500, 0));
    auto* a = Go("Stage 1/Step 1/Fill A")->GetComponent<Image>();
    ASSERT_TRUE(a);
    // A finished step can stay visible, so its pictures must stop catching touches meant for what
    // comes next.
    EXPECT_FALSE(a->raycastTarget);
    EXPECT_TRUE(Go("Stage 1/Step 2/Untouched")->GetComponent<Image>()->raycastTarget)
        << "the next step's stay on";
}

TEST_F(StageSceneTest, TheStepFrameMovesToEachStepsFraming) {
    auto* setting = game::GameSetting::instance();
    ASSERT_TRUE(setting && setting->StepBase);
    player.RunSeconds(0.55f);
    for (Vector2 at : {Screen(-500, 0), Screen(-500, 0), Screen(0, 0), Screen(500, 0)}) player.Tap(at);
    // The frame starts moving when the 1 s finish wait ends, so this is 0.25 s into the move from
    // scale 1 to 0.8. The checks ask just for a value strictly between the two, which leaves the
    // exact curve open.
    player.RunSeconds(1.0f + 0.25f);  // halfway into step 2's framing
    Vector3 halfway = setting->StepBase->localScale();
    EXPECT_LT(halfway.x, 1.0f);
    EXPECT_GT(halfway.x, 0.8f);
    // By now 0.85 s have passed since the move began, and the frame must rest exactly on step 2's
    // scale and offset.
    player.RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(setting->StepBase->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(setting->StepBase->anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(setting->StepBase->anchoredPosition.y, -40);
}

}  // namespace
