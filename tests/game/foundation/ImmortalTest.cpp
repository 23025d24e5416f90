// The surviving single instance: registered once with one OnInit, a root instance kept across scene
// loads and a parented one not, and none made once the run quits.
#include "game/foundation/Immortal.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "game/foundation/SingleInstances.h"

namespace {
using engine::GameObject;
using engine::Ref;

// A minimal instance class that counts its OnInit calls. The counter is static, so it outlives
// every instance and can show a second initialisation.
class Vault : public game::Immortal<Vault> {
  public:
    static inline int onInits = 0;

  protected:
    void OnInit() override { ++onInits; }
};

class VaultAsker : public engine::Behaviour {
  public:
    // Starts out true, so the test that expects false also fails if Awake never ran.
    static inline bool registeredBefore = true;
    static inline Vault* seen = nullptr;

  protected:
    void Awake() override {
        // Has to be read before the next line, because instance() registers a Vault and would make
        // the answer true.
        registeredBefore = Vault::IsInstance();
        seen = Vault::instance();
    }
};

// The probes are static and would otherwise carry their values from one test into the next.
void ResetProbes() {
    Vault::onInits = 0;
    VaultAsker::registeredBefore = true;
    VaultAsker::seen = nullptr;
}

// Installs a scene source that returns an empty scene under whatever name is asked for, then steps
// two frames for the asynchronous load to finish. A failed ASSERT leaves only this helper, not the
// test that called it.
void LoadEmptyScene(engine::Player& player, const std::string& name) {
    engine::SceneManager::SetSceneSource(
        [](const std::string& n, std::string&) { return std::make_unique<engine::Scene>(n); });
    engine::SceneManager::LoadSceneAsync(name);
    player.Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
}

class ImmortalTest : public testing::Test {
  protected:
    void SetUp() override { ResetProbes(); }
    engine::Player player;
};

TEST_F(ImmortalTest, TheFirstIsRegisteredOnceAndASecondRemovesItsObjectAtOnce) {
    auto* first = GameObject::Create("First")->AddComponent<Vault>();
    // Held in a Ref, which turns empty when the object is destroyed; a plain pointer could not be
    // checked afterwards. No frame is stepped, so the removal happens inside AddComponent.
    Ref<GameObject> second = GameObject::Create("Second");
    EXPECT_EQ(second->AddComponent<Vault>(), nullptr);
    EXPECT_FALSE(second);
    EXPECT_EQ(Vault::onInits, 1);
    EXPECT_EQ(Vault::instance(), first);
}

TEST_F(ImmortalTest, AskedBeforeItsOwnCreationHookTheSceneComponentIsRegisteredWithOneOnInit) {
    auto scene = std::make_unique<engine::Scene>("Level");
    // The objects are detached, so their creation hooks wait for AddLoadedScene. The asker is
    // added first, and its Awake therefore asks for the Vault before the resident's own hook has
    // run.
    scene->AddRoot(GameObject::CreateDetached("Asker"))->AddComponent<VaultAsker>();
    auto* resident = scene->AddRoot(GameObject::CreateDetached("Resident"))->AddComponent<Vault>();
    engine::SceneManager::AddLoadedScene(std::move(scene));

    EXPECT_FALSE(VaultAsker::registeredBefore);
    EXPECT_EQ(VaultAsker::seen, resident);
    EXPECT_EQ(Vault::onInits, 1) << "its own creation hook finds itself registered";
    EXPECT_EQ(Vault::instance(), resident);
    // An object of that name would mean that a new instance had been made instead of the resident
    // being found.
    EXPECT_EQ(GameObject::Find("Vault"), nullptr);
}

TEST_F(ImmortalTest, WithoutAComponentTheFirstAskMakesOneOnAnObjectNamedAfterTheClass) {
    EXPECT_FALSE(Vault::IsInstance());
    Vault* made = Vault::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Vault");
    EXPECT_TRUE(Vault::IsInstance());
    EXPECT_EQ(game::SingleInstances::Find("Vault"), made);
    EXPECT_EQ(Vault::onInits, 1);
}

struct SurvivalCase {
    const char* name;
    bool parented;
    bool survives;
};

class ImmortalSurvivalTest : public ImmortalTest, public testing::WithParamInterface<SurvivalCase> {};

TEST_P(ImmortalSurvivalTest, OnlyARootInstanceIsKeptAcrossASceneLoad) {
    engine::LogCapture capture;
    // A null parent makes the keeper a root object.
    GameObject* holder = GetParam().parented ? GameObject::Create("Holder") : nullptr;
    Ref<Vault> vault = GameObject::Create("Keeper", holder)->AddComponent<Vault>();
    ASSERT_TRUE(vault);
    // Loading replaces the active scene, so whatever was not carried over is gone and the Ref to
    // it is empty.
    LoadEmptyScene(player, "Next");
    EXPECT_EQ(static_cast<bool>(vault), GetParam().survives);
    EXPECT_EQ(Vault::IsInstance(), GetParam().survives);
    EXPECT_FALSE(capture.Contains("DontDestroyOnLoad")) << "a parented object is not marked at all";
}

INSTANTIATE_TEST_SUITE_P(Placement, ImmortalSurvivalTest,
                         testing::Values(SurvivalCase{"Root", false, true},
                                         SurvivalCase{"Parented", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Written without the fixture because it needs two players, one after the other. The block ends
// the first run, while the log capture spans both.
TEST(ImmortalQuit, AfterTheQuitHookTheRegistrationStaysButNothingIsMadeForTheRestOfTheRun) {
    ResetProbes();
    engine::LogCapture capture;
    {
        engine::Player player;
        Vault* v = Vault::instance();
        engine::ComponentHooks::ApplicationQuit(v);
        EXPECT_EQ(Vault::instance(), v) << "the quit hook keeps the registration";
        // The registration outlives the quit hook, so the instance has to be destroyed before a
        // request can try to make another.
        engine::Object::DestroyImmediate(v->gameObject());
        EXPECT_FALSE(Vault::IsInstance());
        EXPECT_EQ(Vault::instance(), nullptr);
        EXPECT_EQ(engine::FindObjectOfType<Vault>(), nullptr);
        // Exactly one message: the request at which the registered instance was still there logged
        // nothing, and only the refused one did.
        EXPECT_EQ(capture.Count("Immortal Instance Init ERROR - Vault"), 1);
    }
    // A new player starts a new run, in which instances may be made again; the count stays at 1
    // because this request succeeds.
    engine::Player nextRun;
    EXPECT_NE(Vault::instance(), nullptr);
    EXPECT_EQ(capture.Count("Immortal Instance Init ERROR - Vault"), 1);
}

}  // namespace
