/*
 * Follows single steps through their life: collecting events and tools, starting, finishing by the
 * last event, the next button or the skip time, paying the reward and handing over to the next
 * step. Tests add events and tools while the canvas is off, since the steps collect them when
 * Begin switches it on. They then report events through the callback each step has installed, and
 * compare the step's state before and after its waits. Tests that look at gold also redirect the
 * user data to a temporary folder, which the destructor removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/data/UserDataManager.h"
#include "game/events/ButtonToFill.h"
#include "game/events/TouchToBrush.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"
#include "game/stage/ToolTouch.h"
#include "game/ui/RewardGold.h"
#include "support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

struct BrushRecorder : EventBase {
    static inline std::vector<int> numbers;
    void SetBrushIndex(int number) { numbers.push_back(number); }
    static void Reflect(Fields<BrushRecorder>& f) {
        f.Method("SetBrushIndex", &BrushRecorder::SetBrushIndex);
    }
};

// A stage scene built in code: a setting with stages of steps, made inactive and then switched on so
// the creation hooks run in hierarchy order, as after a scene load.
struct GameStepTest : testing::Test {
    Player player;
    GameObject* root = nullptr;
    GameSetting* setting = nullptr;
    std::vector<GameStage*> stages;

    GameStepTest() {
        RegisterTypes();
        root = GameObject::Create("Canvas", nullptr, true);
        root->SetActive(false);
        setting = root->AddComponent<GameSetting>();
    }
    GameStage* AddStage(int steps) {
        auto* go = GameObject::Create("Stage " + std::to_string(stages.size() + 1), root, true);
        auto* stage = go->AddComponent<GameStage>();
        for (int i = 0; i < steps; ++i) {
            auto* step =
                GameObject::Create("Step " + std::to_string(i + 1), go, true)->AddComponent<GameStep>();
            // Long enough for tests to act between a step's finish and the hand-over; a test that
            // wants another wait overwrites it.
            step->finishWaitTime = 0.5f;
            stage->steps.emplace_back(step);
        }
        setting->stage.emplace_back(stage);
        stages.push_back(stage);
        return stage;
    }
    GameStep* StepOf(int stage, int step) { return stages[stage]->steps[step].get(); }
    // Must be called before Begin, because the step gathers its events at creation and installs
    // their clearCallback then.
    static ButtonToFill* AddEvent(GameStep* step, const char* name) {
        return GameObject::Create(name, step->gameObject(), true)->AddComponent<ButtonToFill>();
    }
    // Creation hooks, then the first frame (Start), then the ready wait of 0 (at least a frame).
    void Begin() {
        root->SetActive(true);
        player.Step(2);
    }
    // Gold and saved records in a folder of the test's own, removed at its end.
    void UseFreshUserData(const char* name) {
        userDir = test::FreshTempDir(name);
        // The folder is switched before the reset and the load, so that the records are read from
        // the empty folder and gold starts at 0.
        Paths::SetUserData(userDir);
        Settings::Reset();
        UserDataManager::instance()->Load();
    }
    ~GameStepTest() override {
        if (userDir.empty()) return;
        // The preferences are closed before their folder is switched back and deleted, so they are
        // not left open on files that are gone.
        PlayerPrefs::Close();
        Paths::SetUserData({});
        std::filesystem::remove_all(userDir);
    }
    // Stays empty unless UseFreshUserData ran; the destructor then leaves the preferences and the
    // file system alone.
    std::filesystem::path userDir;
};

TEST_F(GameStepTest, FinishesOnceWhenLastEventReports) {
    AddStage(2);
    GameStep* step = StepOf(0, 0);
    ButtonToFill* events[] = {AddEvent(step, "A"), AddEvent(step, "B"), AddEvent(step, "C")};
    Begin();
    LogCapture log;
    ASSERT_EQ(step->eventList.size(), 3u);
    ASSERT_TRUE(step->start);
    // A report removes its event from the list, and the step finishes when the list becomes empty.
    // Here the size goes 3, 2, 1, a repeated report from A leaves it at 1, and C's report finishes
    // the step.
    events[0]->clearCallback(events[0]);
    events[1]->clearCallback(events[1]);
    EXPECT_EQ(step->eventList.size(), 1u);
    EXPECT_TRUE(step->start);
    events[0]->clearCallback(events[0]);  // a repeated report
    EXPECT_EQ(step->eventList.size(), 1u);
    EXPECT_EQ(log.Count("Finish Step"), 0);
    events[2]->clearCallback(events[2]);
    EXPECT_EQ(log.Count("Finish Step"), 1);
    EXPECT_FALSE(step->start);
    // With the list already empty, another report must not count as a second finish.
    events[2]->clearCallback(events[2]);
    EXPECT_EQ(log.Count("Finish Step"), 1);
}

TEST_F(GameStepTest, EventsStayOffUntilTheirStepStarts) {
    AddStage(2);
    StepOf(0, 1)->startWaitTime = 1;
    ButtonToFill* first = AddEvent(StepOf(0, 0), "A");
    ButtonToFill* second = AddEvent(StepOf(0, 1), "B");
    setting->startReadyTime = 0.5f;
    Begin();
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    player.RunSeconds(0.5f);
    EXPECT_TRUE(first->enabled());
    first->clearCallback(first);
    // One second covers step 0's finish wait of 0.5 s and half of step 1's start wait of 1 s. The
    // step object is therefore on while its event is still off; 0.55 s more passes the start.
    player.RunSeconds(0.5f + 0.5f);
    EXPECT_TRUE(StepOf(0, 1)->gameObject()->activeSelf());
    EXPECT_FALSE(second->enabled()) << "ready, not yet started";
    player.RunSeconds(0.55f);
    EXPECT_TRUE(second->enabled());
    EXPECT_TRUE(StepOf(0, 1)->start);
}

TEST_F(GameStepTest, SkipTimeFinishesWithEventsOutstandingAndEnabled) {
    AddStage(1);
    GameStep* step = StepOf(0, 0);
    step->skipTime = 3;
    ButtonToFill* event = AddEvent(step, "A");
    Begin();
    // The skip time counts from the step's start: 2.9 s is short of 3 s, and 0.2 s more passes it.
    player.RunSeconds(2.9f);
    EXPECT_TRUE(step->start);
    player.RunSeconds(0.2f);
    EXPECT_FALSE(step->start);
    // Skipping finishes the step without clearing its events, so the outstanding one stays listed
    // and enabled.
    EXPECT_EQ(step->eventList.size(), 1u);
    EXPECT_TRUE(event->enabled());
}

TEST_F(GameStepTest, AStepWithoutEventsWaitsForItsNextButton) {
    AddStage(2);
    Begin();
    // An empty event list from the outset must not be taken for a list that has just been cleared,
    // however long the step runs.
    player.RunSeconds(5);
    EXPECT_TRUE(StepOf(0, 0)->start);
    StepOf(0, 0)->OnNext();
    EXPECT_FALSE(StepOf(0, 0)->start);
    player.RunSeconds(0.55f);
    EXPECT_TRUE(StepOf(0, 1)->start);
}

// A second finish for the same start (the skip timer after the last clear, the next button during the
// finish wait) neither pays again nor advances twice.
TEST_F(GameStepTest, ASecondFinishForTheSameStartDoesNothing) {
    UseFreshUserData("meadow-step-gold");
    // Three steps make a double advance visible, since the current step would then be 2 and not 1.
    AddStage(3);
    GameStep* step = StepOf(0, 0);
    step->gameObject()->AddComponent<RewardGold>()->rewardAmount = 7;
    step->skipTime = 1;
    ButtonToFill* event = AddEvent(step, "A");
    Begin();
    // The event clears at 0.9 s, which pays 7 and opens a finish wait until 1.4 s. The button
    // press at once and the skip time at 1 s both fall into that wait, so gold stays 7, not 14 or
    // 21. At 1.6 s the stage has moved on by one step.
    player.RunSeconds(0.9f);
    event->clearCallback(event);
    step->OnNext();
    player.RunSeconds(0.2f);  // the skip time runs out during the finish wait
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 7);
    player.RunSeconds(0.5f);
    EXPECT_EQ(stages[0]->currentStep, 1);
    EXPECT_TRUE(StepOf(0, 1)->start);
    EXPECT_FALSE(StepOf(0, 2)->start);
}

// A drop or contact completes an event while its step is still off (during the step's start wait): the
// finish is kept and happens when the step starts, once, with its reward.
TEST_F(GameStepTest, EventsThatReportBeforeTheStepStartsFinishItAtTheStart) {
    UseFreshUserData("meadow-step-early");
    AddStage(3);
    GameStep* step = StepOf(0, 1);
    step->startWaitTime = 0.5f;
    step->gameObject()->AddComponent<RewardGold>()->rewardAmount = 5;
    ButtonToFill* event = AddEvent(step, "Bee");
    // Step 0 finishes at 0 s, step 1 becomes ready at 0.5 s and is due to start at 1 s. Its event
    // reports at 0.55 s, which logs the finish but pays nothing. By 1.1 s it has started, paid 5
    // and finished, and by 1.65 s its own finish wait has led to step 2.
    Begin();
    StepOf(0, 0)->OnNext();
    player.RunSeconds(0.55f);  // step 0's finish wait: step 1 is ready, not started
    ASSERT_FALSE(step->start);
    LogCapture log;
    event->clearCallback(event);
    EXPECT_EQ(log.Count("Finish Step"), 1);
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 0) << "nothing paid before the start";
    player.RunSeconds(0.55f);
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 5);
    EXPECT_FALSE(step->start) << "finished at its start";
    step->OnNext();  // a late press changes nothing
    player.RunSeconds(0.55f);
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 5);
    EXPECT_EQ(stages[0]->currentStep, 2);
    EXPECT_TRUE(StepOf(0, 2)->start);
}

TEST_F(GameStepTest, ZeroFinishWaitAdvancesOnTheNextFrame) {
    AddStage(2);
    StepOf(0, 0)->finishWaitTime = 0;
    Begin();
    StepOf(0, 0)->OnNext();
    // OnNext itself never reaches the next step: even a wait of 0 is resolved in a later frame.
    EXPECT_FALSE(StepOf(0, 1)->start);
    player.Step();
    EXPECT_TRUE(StepOf(0, 1)->start);
}

// A brush event on a picture of its own, masked by a stencil.
TouchToBrush* AddBrush(GameStep* step, const char* name) {
    auto* go = GameObject::Create(name, step->gameObject(), true);
    go->AddComponent<Image>();
    auto* brush = go->AddComponent<TouchToBrush>();
    brush->useStencil = true;
    return brush;
}
float StencilOf(const TouchToBrush* brush) {
    auto* image = brush->GetComponent<Image>();
    // -1 stands for a missing picture or material and cannot match the numbers expected below,
    // which begin at 1.
    return image && image->material ? image->material->GetFloat("_Stencil") : -1;
}

TEST_F(GameStepTest, StencilNumbersFollowStageStepAndEventOrder) {
    AddStage(2);
    AddStage(1);
    // The brush material is set before Begin, because the stencil numbers are handed out during
    // the creation hooks.
    setting->brush = std::make_shared<Material>();
    TouchToBrush* brushes[] = {AddBrush(StepOf(0, 0), "Brush 1"), AddBrush(StepOf(0, 0), "Brush 2"),
                               AddBrush(StepOf(0, 1), "Brush 3"), AddBrush(StepOf(1, 0), "Brush 4")};
    Begin();
    // One counter runs through the whole setting and does not restart per stage: 1 and 2 in the
    // first step, 3 in the second, 4 in the second stage. The index read afterwards is the next
    // free number, 5.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(StencilOf(brushes[i]), static_cast<float>(i + 1)) << i;
    EXPECT_EQ(setting->GetStencilIndex(), 5);
}

TEST_F(GameStepTest, EventsAreCollectedKindByKindInHierarchyOrder) {
    AddStage(1);
    GameStep* step = StepOf(0, 0);
    // The fill is created first on purpose, so plain hierarchy order would put it at index 0 and
    // fail the check.
    auto* fill = AddEvent(step, "Fill");
    auto* brush = AddBrush(step, "Brush");
    Begin();
    ASSERT_EQ(step->eventList.size(), 2u);
    EXPECT_EQ(step->eventList[0].get(), brush) << "brushes before fills, whatever the hierarchy";
    EXPECT_EQ(step->eventList[1].get(), fill);
}

TEST_F(GameStepTest, ToolsGoBackUnderTheirGroupAndFinish) {
    AddStage(2);
    GameStep* withGroup = StepOf(0, 0);
    GameStep* without = StepOf(0, 1);
    auto* group = GameObject::Create("Tools", withGroup->gameObject(), true);
    // Only the first step gets a tool group; the second shows what happens to a tool when
    // toolsParts is unset.
    withGroup->toolsParts = group;
    auto* tool = GameObject::Create("Sponge", group, true)->AddComponent<ToolTouch>();
    auto* can = GameObject::Create("Can", without->gameObject(), true)->AddComponent<ToolTouch>();
    Begin();
    ASSERT_EQ(withGroup->toolList.size(), 1u);
    tool->transform()->SetParent(root->transform(), true);  // the child carried it away
    tool->transform()->SetPosition({3, 2, 0});
    withGroup->OnNext();
    EXPECT_EQ(tool->gameObject()->parent(), group);
    // The world position survives the change of parent, so the tool does not jump back to where it
    // started.
    EXPECT_FLOAT_EQ(tool->transform()->position().x, 3) << "put back where it was let go";
    EXPECT_TRUE(tool->finish);
    EXPECT_FALSE(can->finish);
    // Runs past the first step's 0.5 s finish wait, so the second step has started before its own
    // OnNext.
    player.RunSeconds(0.55f);
    without->OnNext();
    EXPECT_EQ(can->gameObject()->parent(), without->gameObject()) << "no tool group: not moved";
    EXPECT_TRUE(can->finish);
}

TEST_F(GameStepTest, FinishStepOnlyLogs) {
    AddStage(1);
    Begin();
    LogCapture log;
    // Despite its name this call is not one of the ways to finish a step: it logs "Cleared" and
    // leaves the step running.
    StepOf(0, 0)->FinishStep();
    EXPECT_EQ(log.Count("Cleared"), 1);
    EXPECT_TRUE(StepOf(0, 0)->start);
}

}  // namespace
