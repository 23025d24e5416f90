#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/foundation/FPSPrint.h"
#include "game/foundation/SingleInstances.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"

using namespace engine;
using namespace game;

namespace {

// The application's managers, played by recorders under their names while this build has none.
struct ManagerRecorder : Behaviour {
    static inline std::vector<std::string> calls;
    void AddClearGame(std::string game) { calls.push_back("AddClearGame " + game); }
    static void Reflect(Fields<ManagerRecorder>& f) {
        f.Method("AddClearGame", &ManagerRecorder::AddClearGame);
    }
};
struct LobbyField {
    std::string sceneName;
    static void Reflect(Fields<LobbyField>& f) { f("sceneName", &LobbyField::sceneName); }
};
struct ListRecorder : Behaviour {
    LobbyField lobby{"lobby"};
    static void Reflect(Fields<ListRecorder>& f) { f("lobby", &ListRecorder::lobby); }
};
struct LoaderRecorder : Behaviour {
    std::string currentScene = "garden";
    void StartLoadScene(std::string scene) { ManagerRecorder::calls.push_back("StartLoadScene " + scene); }
    void GoBackPrevScene() { ManagerRecorder::calls.push_back("GoBackPrevScene"); }
    static void Reflect(Fields<LoaderRecorder>& f) {
        f("currentScene", &LoaderRecorder::currentScene);
        f.Method("StartLoadScene", &LoaderRecorder::StartLoadScene);
        f.Method("GoBackPrevScene", &LoaderRecorder::GoBackPrevScene);
    }
};

template <class T>
Component* StandIn(const char* name) {
    if (!TypeRegistry::Find(name)) TypeRegistry::Register<T, Behaviour>(name);
    if (TypeRegistry::Find(name)->type != typeid(T)) return nullptr;
    auto* go = GameObject::Create(name);
    Component* c = go->AddComponent(TypeRegistry::Find(name)->create(), name);
    SingleInstances::Set(name, c);
    return c;
}

struct GameSettingTest : testing::Test {
    Player player;
    GameObject* root = nullptr;
    GameSetting* setting = nullptr;
    GameObject* camera = nullptr;
    std::vector<GameStage*> stages;

    GameSettingTest() {
        RegisterTypes();
        ManagerRecorder::calls.clear();
        camera = GameObject::Create("Main Camera");
        camera->AddComponent<AudioListener>();
        camera->AddComponent<FPSPrint>();
        root = GameObject::Create("Canvas", nullptr, true);
        root->SetActive(false);
        root->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        setting = root->AddComponent<GameSetting>();
        setting->camera = camera->AddComponent<Camera>();
        setting->outroCharcter = GameObject::Create("Outro", root, true);
    }
    ~GameSettingTest() override {
        for (const char* name : {"GameManager", "SceneLoader", "SceneList"})
            SingleInstances::Set(name, nullptr);
    }
    void AddStage(int steps) {
        auto* go = GameObject::Create("Stage " + std::to_string(stages.size() + 1), root, true);
        auto* stage = go->AddComponent<GameStage>();
        for (int i = 0; i < steps; ++i) {
            auto* step =
                GameObject::Create("Step " + std::to_string(i + 1), go, true)->AddComponent<GameStep>();
            step->finishWaitTime = 0;
            stage->steps.emplace_back(step);
        }
        setting->stage.emplace_back(stage);
        stages.push_back(stage);
    }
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
    player.RunSeconds(0.45f);
    EXPECT_FALSE(StepOf(0, 0)->start);
    player.RunSeconds(0.1f);
    EXPECT_TRUE(StepOf(0, 0)->start);
}

TEST_F(GameSettingTest, UnderAGameManagerItWaitsForStartGame) {
    if (!StandIn<ManagerRecorder>("GameManager")) GTEST_SKIP() << "the game manager of this build pins this";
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
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 7}, Case{1, -1}}) {
        setting->stage.clear();
        stages.clear();
        for (int i = 0; i < c.stages; ++i) AddStage(1);
        Begin();
        setting->currentStep = c.currentStep;
        LogCapture log;
        setting->StartGame();
        player.RunSeconds(0.1f);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"StartGame: no stage " +
                                                        std::to_string(c.currentStep) + " in Canvas"})
            << c.stages << " stages";
        for (auto* stage : stages) EXPECT_FALSE(stage->steps[0]->start);
        root->SetActive(false);
    }
}

// A game-selection finish plus a late StartGame: step 0 starts once, and the stage goes on from there.
TEST_F(GameSettingTest, ASecondStartOfTheStageIsIgnored) {
    AddStage(2);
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
    EXPECT_FALSE(StepOf(0, 0)->start);
    player.RunSeconds(0.3f);
    EXPECT_EQ(stages[0]->currentStep, 1);
    EXPECT_TRUE(StepOf(0, 1)->start);
}

TEST_F(GameSettingTest, ALaterStepWithoutStartWaitStartsInTheFrameOfItsReady) {
    AddStage(2);
    Begin();
    StepOf(0, 0)->OnNext();
    player.Step();
    EXPECT_TRUE(StepOf(0, 1)->gameObject()->activeSelf());
    EXPECT_TRUE(StepOf(0, 1)->start);
}

TEST_F(GameSettingTest, NoOutroTimeLeavesAtOnceAfterTheLastStep) {
    auto* loader = StandIn<LoaderRecorder>("SceneLoader");
    if (!loader || !StandIn<ManagerRecorder>("GameManager") || !StandIn<ListRecorder>("SceneList"))
        GTEST_SKIP() << "the application managers of this build pin this";
    setting->outroCharacterTime = 0;
    AddStage(1);
    Begin();
    setting->StartGame();
    player.Step(2);
    StepOf(0, 0)->OnNext();
    player.Step();
    EXPECT_FALSE(setting->outroCharcter->activeSelf());
    EXPECT_EQ(ManagerRecorder::calls,
              (std::vector<std::string>{"AddClearGame garden", "StartLoadScene lobby"}));
}

TEST_F(GameSettingTest, TheOutroShowsForItsTimeThenTheSceneGoesHome) {
    auto* loader = StandIn<LoaderRecorder>("SceneLoader");
    if (!loader || !StandIn<ListRecorder>("SceneList"))
        GTEST_SKIP() << "the scene loader of this build pins this";
    setting->outroCharacterTime = 1;
    AddStage(1);
    Begin();
    StepOf(0, 0)->OnNext();
    player.Step();
    EXPECT_TRUE(setting->outroCharcter->activeSelf());
    player.RunSeconds(0.9f);
    EXPECT_TRUE(ManagerRecorder::calls.empty());
    player.RunSeconds(0.2f);
    EXPECT_EQ(ManagerRecorder::calls, (std::vector<std::string>{"StartLoadScene lobby"}))
        << "nothing recorded as cleared without a game manager";
}

TEST_F(GameSettingTest, HomeButtonGoesBackWithoutRecordingAClear) {
    if (!StandIn<LoaderRecorder>("SceneLoader") || !StandIn<ManagerRecorder>("GameManager"))
        GTEST_SKIP() << "the application managers of this build pin this";
    AddStage(1);
    Begin();
    setting->OnHome();
    EXPECT_EQ(ManagerRecorder::calls, (std::vector<std::string>{"GoBackPrevScene"}));
}

TEST_F(GameSettingTest, WithoutASceneLoaderHomeAndTheEndStayPut) {
    setting->outroCharacterTime = 0;
    AddStage(1);
    Begin();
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
    owner->StartTask(GameSetting::ShowWait(0.5f, [&] { ++calls; }));
    setting->StartTask(GameSetting::ShowWait(0.5f, [&] { ++calls; }));
    owner->gameObject()->SetActive(false);
    player.RunSeconds(0.6f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
