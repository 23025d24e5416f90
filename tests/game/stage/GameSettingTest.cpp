/*
 * Exercises a stage scene's setting from start-up to departure: who starts the first stage, what a
 * second or impossible start does, and how the scene is left after the last step or through the
 * home button. The fixture builds a switched-off canvas, tests add stages and optionally a game
 * manager or scene loader, and Begin then switches the canvas on so that the hooks see the
 * finished arrangement. Whether a manager exists decides if the stage starts by itself or waits
 * for StartGame. Waits are checked by running the player to just before and just after their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/app/GameManager.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/foundation/FPSPrint.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"

using namespace engine;
using namespace game;

namespace {

struct GameSettingTest : testing::Test {
    Player player;
    GameObject* root = nullptr;
    GameSetting* setting = nullptr;
    GameObject* camera = nullptr;
    std::vector<GameStage*> stages;

    GameSettingTest() {
        RegisterTypes();
        // Scenes the loader asks for arrive empty.
        SceneManager::SetSceneSource(
            [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
        camera = GameObject::Create("Main Camera");
        camera->AddComponent<AudioListener>();
        camera->AddComponent<FPSPrint>();
        root = GameObject::Create("Canvas", nullptr, true);
        // Switched off before components are added, so their creation hooks hold back until Begin,
        // when the fields and stages are filled in.
        root->SetActive(false);
        root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        setting = root->AddComponent<GameSetting>();
        setting->camera = camera->AddComponent<Camera>();
        setting->outroCharcter = GameObject::Create("Outro", root, true);
    }
    // The application's game manager, registered without its start-up sequence (its object stays off).
    static GameManager* Manager() {
        auto* go = GameObject::Create("GameManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<GameManager>();
        // Called by hand because the object stays off, which keeps the start-up sequence from
        // running.
        manager->Init();
        return manager;
    }
    // The scene loader with its scene list, showing `current` entered from `prev`.
    static SceneLoader* Loader(const std::string& current, const std::string& prev) {
        auto* go = GameObject::Create("SceneLoader");
        // Off while the list is filled, so the scene names are in place when the loader's hooks
        // run.
        go->SetActive(false);
        auto* list = go->AddComponent<SceneList>();
        list->intro.sceneName = "intro";
        list->lobby.sceneName = "lobby";
        auto* loader = go->AddComponent<SceneLoader>();
        go->SetActive(true);
        // Set after switching on, so these values replace anything the hooks may have written to
        // the two fields.
        loader->currentScene = current;
        loader->prevScene = prev;
        return loader;
    }
    void AddStage(int steps) {
        auto* go = GameObject::Create("Stage " + std::to_string(stages.size() + 1), root, true);
        auto* stage = go->AddComponent<GameStage>();
        for (int i = 0; i < steps; ++i) {
            auto* step =
                GameObject::Create("Step " + std::to_string(i + 1), go, true)->AddComponent<GameStep>();
            // With no finish wait a finished step hands over on the next frame; tests that need a
            // longer wait set it after AddStage.
            step->finishWaitTime = 0;
            stage->steps.emplace_back(step);
        }
        setting->stage.emplace_back(stage);
        stages.push_back(stage);
    }
    // Both indices count from 0, although the objects are named from 1, so StepOf(0, 1) is "Step
    // 2" of "Stage 1". There is no range check.
    GameStep* StepOf(int stage, int step) { return stages[stage]->steps[step].get(); }
    // Creation hooks, then the first frame (Start), then the ready wait of 0 (at least a frame).
    void Begin() {
        root->SetActive(true);
        player.Step(2);
    }
};

TEST_F(GameSettingTest, CapturesItsScaleAndStartsByItselfWithoutAGameManager) {
    AddStage(1);
    setting->startReadyTime = 0.5f;
    Begin();
    EXPECT_FLOAT_EQ(setting->GetRectSacle().x, 0.01f);
    EXPECT_FALSE(setting->outroCharcter->activeSelf());
    EXPECT_TRUE(camera->GetComponent<AudioListener>() && camera->GetComponent<FPSPrint>())
        << "a stage scene on its own keeps its listener and read-out";
    // Begin's two frames and 0.45 s stay short of the 0.5 s ready wait; another 0.1 s passes it.
    player.RunSeconds(0.45f);
    EXPECT_FALSE(StepOf(0, 0)->start);
    player.RunSeconds(0.1f);
    EXPECT_TRUE(StepOf(0, 0)->start);
}

TEST_F(GameSettingTest, UnderAGameManagerItWaitsForStartGame) {
    // Created before Begin so that the setting finds a manager from its first hook on and leaves
    // the start to StartGame.
    Manager();
    AddStage(1);
    Begin();
    player.Step();
    EXPECT_FALSE(camera->GetComponent<AudioListener>());
    EXPECT_FALSE(camera->GetComponent<FPSPrint>());
    player.RunSeconds(2);
    EXPECT_FALSE(StepOf(0, 0)->start) << "stage 0 waits, ready";
    EXPECT_TRUE(StepOf(0, 0)->gameObject()->activeInHierarchy());
    setting->StartGame();
    player.Step(2);
    EXPECT_TRUE(StepOf(0, 0)->start);
}

// Nothing to start (no stage at all, or the index past the last one): one line, nothing else.
TEST_F(GameSettingTest, StartGameWithoutAStageToStartOnlyLogs) {
    struct Case {
        int stages;
        int currentStep;
    };
    // The cases are an empty list, an index just past the end, one far past it, and a negative
    // one.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 7}, Case{1, -1}}) {
        // Both lists are emptied together so that they keep matching. The former stage objects
        // remain under the canvas, and the numbering restarts at "Stage 1".
        setting->stage.clear();
        stages.clear();
        for (int i = 0; i < c.stages; ++i) AddStage(1);
        Begin();
        // Set after Begin, so start-up has already run when the index goes out of range.
        setting->currentStep = c.currentStep;
        // Capturing begins after Begin, because the comparison below demands exactly one line,
        // such as "StartGame: no stage 7 in Canvas".
        LogCapture log;
        setting->StartGame();
        player.RunSeconds(0.1f);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"StartGame: no stage " +
                                                        std::to_string(c.currentStep) + " in Canvas"})
            << c.stages << " stages";
        for (auto* stage : stages) EXPECT_FALSE(stage->steps[0]->start);
        // Switching off makes the next Begin a real activation, which the newly added stages need
        // for their hooks.
        root->SetActive(false);
    }
}

// A game-selection finish plus a late StartGame: step 0 starts once, and the stage goes on from there.
TEST_F(GameSettingTest, ASecondStartOfTheStageIsIgnored) {
    AddStage(2);
    // Counting from Begin, the first ready wait ends near 0.5 s and the second, begun at 0.3 s,
    // near 0.8 s. Step 0 finishes at 0.55 s and waits until 1.05 s, so the second start arrives at
    // 0.8 s, while step 0 is finished but step 1 has not begun.
    StepOf(0, 0)->finishWaitTime = 0.5f;
    setting->startReadyTime = 0.5f;
    Begin();  // starts by itself, without a game manager
    player.RunSeconds(0.3f);
    setting->StartGame();  // the late second start
    player.RunSeconds(0.25f);
    ASSERT_TRUE(StepOf(0, 0)->start);
    StepOf(0, 0)->OnNext();
    LogCapture log;
    player.RunSeconds(0.3f);  // the second start's wait ends during the finish wait
    EXPECT_EQ(log.Count("StartStage: Stage 1 has already started"), 1);
    // An accepted second start would have set this flag again.
    EXPECT_FALSE(StepOf(0, 0)->start);
    player.RunSeconds(0.3f);
    EXPECT_EQ(stages[0]->currentStep, 1);
    EXPECT_TRUE(StepOf(0, 1)->start);
}

TEST_F(GameSettingTest, ALaterStepWithoutStartWaitStartsInTheFrameOfItsReady) {
    AddStage(2);
    Begin();
    StepOf(0, 0)->OnNext();
    // One frame covers the finish wait of 0, the switch-on of step 2 and its start.
    player.Step();
    EXPECT_TRUE(StepOf(0, 1)->gameObject()->activeSelf());
    EXPECT_TRUE(StepOf(0, 1)->start);
}

TEST_F(GameSettingTest, NoOutroTimeLeavesAtOnceAfterTheLastStep) {
    GameManager* manager = Manager();
    SceneLoader* loader = Loader("garden", "lobby");
    setting->outroCharacterTime = 0;
    AddStage(1);
    Begin();
    setting->StartGame();
    player.Step(2);
    StepOf(0, 0)->OnNext();
    player.Step();
    EXPECT_FALSE(setting->outroCharcter->activeSelf());
    // The loader's current scene already reads "lobby" by now, so the clear has to be recorded
    // under the name held before the switch.
    EXPECT_TRUE(manager->IsClearGame("garden")) << "the scene the loader shows is recorded as cleared";
    EXPECT_EQ(manager->clearGameList.size(), 1u);
    EXPECT_TRUE(loader->loading);
    EXPECT_EQ(loader->currentScene, "lobby");
    EXPECT_EQ(loader->prevScene, "garden");
}

TEST_F(GameSettingTest, TheOutroShowsForItsTimeThenTheSceneGoesHome) {
    SceneLoader* loader = Loader("garden", "lobby");
    setting->outroCharacterTime = 1;
    AddStage(1);
    Begin();
    StepOf(0, 0)->OnNext();
    player.Step();
    EXPECT_TRUE(setting->outroCharcter->activeSelf());
    // The outro lasts 1 s: at 0.9 s the scene is still "garden", and at 1.1 s the lobby is
    // loading.
    player.RunSeconds(0.9f);
    EXPECT_FALSE(loader->loading);
    EXPECT_EQ(loader->currentScene, "garden");
    player.RunSeconds(0.2f);
    EXPECT_TRUE(loader->loading) << "without a game manager nothing is recorded, and the lobby loads";
    EXPECT_EQ(loader->currentScene, "lobby");
}

TEST_F(GameSettingTest, HomeButtonGoesBackWithoutRecordingAClear) {
    GameManager* manager = Manager();
    // The previous scene is deliberately not the lobby, so going back can be told apart from going
    // to the lobby.
    SceneLoader* loader = Loader("garden", "animals");
    AddStage(1);
    Begin();
    setting->OnHome();
    EXPECT_EQ(loader->currentScene, "animals") << "back to the scene it came from";
    EXPECT_TRUE(loader->loading);
    EXPECT_TRUE(manager->clearGameList.empty());
}

TEST_F(GameSettingTest, WithoutASceneLoaderHomeAndTheEndStayPut) {
    setting->outroCharacterTime = 0;
    AddStage(1);
    Begin();
    // Without a loader the home button has nowhere to go, and the step can still be finished
    // afterwards.
    setting->OnHome();
    StepOf(0, 0)->OnNext();
    player.Step(3);
    EXPECT_TRUE(StepOf(0, 0)->gameObject()->activeInHierarchy()) << "the last step stays on screen";
}

TEST_F(GameSettingTest, ShowWaitEndsSilentlyWithItsOwner) {
    AddStage(1);
    Begin();
    int calls = 0;
    auto* owner = GameObject::Create("Owner")->AddComponent<GameStage>();
    // Two equal waits run on different owners. Switching one owner off ends its wait without the
    // callback, so after 0.6 s the count is 1 and not 2.
    owner->StartTask(GameSetting::ShowWait(0.5f, [&] { ++calls; }));
    setting->StartTask(GameSetting::ShowWait(0.5f, [&] { ++calls; }));
    owner->gameObject()->SetActive(false);
    player.RunSeconds(0.6f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
