/*
 * Checks coroutine tasks that a component starts and that the player resumes frame by frame.
 * Runner's coroutines write a step with the current frame number at points along their way, and
 * the tests compare that list after stepping the player. Most tests step once before starting a
 * task, so that it begins in frame 1. The other things watched are the scheduler's task count,
 * which must fall back to zero, and a guard object that shows whether a coroutine's locals were
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"

using namespace engine;

namespace {
// Counts how far a task got, and whether its frame was torn down.
struct Trace {
    std::vector<std::string> steps;
    int destroyedLocals = 0;
};
// Lives as a local in a coroutine, so its destructor runs both when the body finishes and when a
// suspended coroutine is destroyed. It writes through the pointer, so the trace must still exist
// at that moment.
struct Guard {
    Trace* trace;
    ~Guard() { ++trace->destroyedLocals; }
};

class Runner : public Behaviour {
  public:
    Trace trace;

    FrameTask WaitFrames(int frames) {
        Guard g{&trace};
        trace.steps.push_back("begin@" + std::to_string(Time::frameCount));
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            trace.steps.push_back("frame@" + std::to_string(Time::frameCount));
        }
        trace.steps.push_back("end");
    }
    FrameTask WaitSeconds(float s) {
        trace.steps.push_back("begin@" + std::to_string(Time::frameCount));
        co_await Seconds{s};
        trace.steps.push_back("resumed@" + std::to_string(Time::frameCount));
    }
    FrameTask WaitReal(float s) {
        co_await RealSeconds{s};
        trace.steps.push_back("real@" + std::to_string(Time::frameCount));
    }
    FrameTask Inner() {
        trace.steps.push_back("inner");
        co_await NextFrame{};
        trace.steps.push_back("inner done@" + std::to_string(Time::frameCount));
    }
    FrameTask Outer() {
        trace.steps.push_back("outer");
        // The inner task may wait over several frames; this one goes on only after it has
        // finished.
        co_await Inner();
        trace.steps.push_back("outer done@" + std::to_string(Time::frameCount));
    }
    FrameTask Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    FrameTask DeactivatesItself() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        trace.steps.push_back("after deactivate");  // runs: the task ends at its next wait
        co_await NextFrame{};
        trace.steps.push_back("never");
    }
};

// The player is declared first, so it exists before the runner is created and is destroyed after
// the other members. The steps reference points into the runner and must not be read once that
// component is destroyed.
struct TaskTest : testing::Test {
    Player player;
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
    std::vector<std::string>& steps = runner->trace.steps;
};

TEST_F(TaskTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    player.Step();  // frame 1
    runner->StartTask(runner->WaitFrames(2));
    // No frame has passed since StartTask, so this step was written inside that call.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1"}));
    player.Step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1", "frame@2", "frame@3", "end"}));
    EXPECT_EQ(runner->trace.destroyedLocals, 1);
    EXPECT_EQ(TaskScheduler::count(), 0);
}

struct SecondsCase {
    float seconds;
    std::string resumedAt;  // frames of 1/60 s; the task starts in frame 1 (time 1/60)
};

class SecondsWait : public TaskTest, public testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsWait, WaitsScaledSecondsAndAtLeastAFrame) {
    player.Step();
    runner->StartTask(runner->WaitSeconds(GetParam().seconds));
    // Starting from frame 1 this reaches frame 71, past the longest case, which resumes in frame
    // 61.
    player.Step(70);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1", "resumed@" + GetParam().resumedAt}));
}

// At 60 frames a second 0.5 s is 30 frames, so a start in frame 1 resumes in 31. Waits of 0 and
// 0.001 s are shorter than a frame and still resume in frame 2, not at once.
INSTANTIATE_TEST_SUITE_P(Table, SecondsWait,
                         testing::Values(SecondsCase{0, "2"}, SecondsCase{0.001f, "2"},
                                         SecondsCase{0.5f, "31"}, SecondsCase{1, "61"}));

TEST_F(TaskTest, ScaledWaitStandsStillAtTimeScaleZeroButRealWaitDoesNot) {
    player.Step();
    Time::timeScale = 0;
    runner->StartTask(runner->WaitSeconds(0.1f));
    runner->StartTask(runner->WaitReal(0.1f));
    player.Step(30);
    // 0.1 s is six frames, so the real wait ends in frame 7. The scaled one has gained nothing by
    // frame 31; with the clock running again it counts frames 32 to 37.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1", "real@7"}));
    Time::timeScale = 1;
    player.Step(10);
    EXPECT_EQ(steps.back(), "resumed@37");  // 0.1 s of frames once the clock runs again
}

TEST_F(TaskTest, AwaitedTaskRunsAsPartOfTheCaller) {
    player.Step();
    runner->StartTask(runner->Outer());
    player.Step(2);
    // Both endings fall in frame 2: the caller goes on in the frame its awaited task finishes,
    // without losing another one.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner", "inner done@2", "outer done@2"}));
}

// One way of ending a waiting task from outside. The handle is passed to each of them, though only
// Stop needs it.
struct EndCase {
    const char* name;
    void (*end)(Runner*, TaskHandle);
};

class EndsSilently : public TaskTest, public testing::WithParamInterface<EndCase> {};

// The task is cut off after frame@2, with three of its five waits left. Ten more frames would show
// any further step.
TEST_P(EndsSilently, NeverRunsTheRestAndFreesItsLocals) {
    player.Step();
    TaskHandle h = runner->StartTask(runner->WaitFrames(5));
    Ref<Runner> ref(runner);
    player.Step();
    GetParam().end(runner, h);
    auto seen = ref ? ref->trace : Trace{};
    player.Step(10);
    // The two destroying cases leave no component to look into, so for them only the scheduler's
    // count is checked.
    if (ref) {
        EXPECT_EQ(ref->trace.steps, (std::vector<std::string>{"begin@1", "frame@2"}));
        EXPECT_EQ(ref->trace.destroyedLocals, 1);
    }
    EXPECT_EQ(TaskScheduler::count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndsSilently,
    testing::Values(EndCase{"Deactivate", [](Runner* r, TaskHandle) { r->gameObject()->SetActive(false); }},
                    EndCase{"DeactivateParent",
                            [](Runner* r, TaskHandle) {
                                // The runner's own object is never switched off here; it becomes
                                // inactive only through its parent, and that must end the task as
                                // well.
                                auto* parent = GameObject::Create("parent");
                                r->transform()->SetParent(parent->transform());
                                parent->SetActive(false);
                            }},
                    EndCase{"Stop", [](Runner* r, TaskHandle h) { r->StopTask(h); }},
                    EndCase{"DestroyObject",
                            [](Runner* r, TaskHandle) { Object::DestroyImmediate(r->gameObject()); }},
                    EndCase{"DestroyComponent", [](Runner* r, TaskHandle) { Object::DestroyImmediate(r); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling differs from deactivating the object: the task still gets frames 2 and 3 and runs to
// its end.
TEST_F(TaskTest, DisablingTheComponentKeepsItsTasks) {
    player.Step();
    runner->StartTask(runner->WaitFrames(2));
    runner->SetEnabled(false);
    player.Step(3);
    EXPECT_EQ(steps.back(), "end");
}

// Deactivation ends the task for good, so the five frames after reactivation add no step.
TEST_F(TaskTest, ReactivatingDoesNotResumeAnEndedTask) {
    player.Step();
    runner->StartTask(runner->WaitFrames(3));
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    player.Step(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1"}));
}

TEST_F(TaskTest, TaskThatDeactivatesItsObjectEndsAtItsNextWait) {
    player.Step();
    runner->StartTask(runner->DeactivatesItself());
    player.Step(3);
    // The step after SetActive(false) is written because a running coroutine cannot be cut off in
    // the middle; the wait that follows is where it ends, so "never" is missing.
    EXPECT_EQ(steps, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(TaskScheduler::count(), 0);
}

TEST_F(TaskTest, TaskOnAnInactiveObjectDoesNotStart) {
    LogCapture log;
    runner->gameObject()->SetActive(false);
    // Calling WaitFrames only creates the task. Its body does not run even as far as "begin",
    // which the empty step list shows, and the returned handle tests false.
    EXPECT_FALSE(runner->StartTask(runner->WaitFrames(1)));
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains("is inactive"));
}

// The throw happens when the task is resumed in frame 2, inside the player's step. The message has
// to reach the log and the task has to leave the scheduler, with the exception not coming out of
// Step.
TEST_F(TaskTest, ExceptionEndsTheTaskAndTheFrameGoesOn) {
    LogCapture log;
    player.Step();
    runner->StartTask(runner->Throws());
    player.Step(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(TaskScheduler::count(), 0);
}

}  // namespace
