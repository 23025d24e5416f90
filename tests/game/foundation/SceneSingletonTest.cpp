// The scene-bound single instance: the first registered wins, a missing one is found or made on an
// object named after the class, and none is made once the run quits.
#include "game/foundation/SceneSingleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "game/foundation/SingleInstances.h"

namespace {
using engine::GameObject;
using engine::Ref;

// Records what Init reported in each creation hook. The records are static because a rejected
// component is destroyed inside Init, so nothing can be kept in the component itself.
class Warden : public game::SceneSingleton<Warden> {
  public:
    struct Awoken {
        bool init;
        bool objectAlive;  // read right after Init returned
    };
    static inline std::vector<Awoken> awoken;
    static inline int enables = 0;

  protected:
    void Awake() override {
        // Must be taken before Init, since gameObject() may not be called on a component that Init
        // has destroyed. The Ref then tests false once the object is gone.
        Ref<GameObject> own(gameObject());
        bool ok = Init();
        awoken.push_back({ok, static_cast<bool>(own)});  // `this` may be gone: statics and locals only
    }
    void OnEnable() override { ++enables; }
};

// Asks for the Warden from its own creation hook, or from its destroy hook.
class Asker : public engine::Behaviour {
  public:
    // Starts at the value the test does not expect, so a creation hook that never ran would show
    // up as a failure.
    static inline bool registeredBefore = true;
    static inline Warden* seen = nullptr;
    static inline bool askOnDestroy = false;
    static inline bool wardenInSceneAfter = true;

  protected:
    void Awake() override {
        if (askOnDestroy) return;
        registeredBefore = Warden::IsInstance();
        seen = Warden::instance();
    }
    void OnDestroy() override {
        if (!askOnDestroy) return;
        seen = Warden::instance();
        wardenInSceneAfter = engine::FindObjectOfType<Warden>() != nullptr;
    }
};

// Static members outlive a test, so each test puts them back before it creates any object whose
// hooks write to them.
void ResetProbes() {
    Warden::awoken.clear();
    Warden::enables = 0;
    Asker::registeredBefore = true;
    Asker::seen = nullptr;
    Asker::askOnDestroy = false;
    Asker::wardenInSceneAfter = true;
}

class SceneSingletonTest : public testing::Test {
  protected:
    void SetUp() override { ResetProbes(); }
    engine::Player player;
};

TEST_F(SceneSingletonTest, TheFirstIsRegisteredAndASecondRemovesItsObjectAtOnce) {
    auto* first = GameObject::Create("First")->AddComponent<Warden>();
    Ref<GameObject> second = GameObject::Create("Second");
    // The new component's creation hook finds the first one registered and Init destroys the whole
    // object, so there is no component left to return.
    EXPECT_EQ(second->AddComponent<Warden>(), nullptr);
    EXPECT_FALSE(second);
    ASSERT_EQ(Warden::awoken.size(), 2u);
    EXPECT_TRUE(Warden::awoken[0].init);
    EXPECT_FALSE(Warden::awoken[1].init);
    EXPECT_FALSE(Warden::awoken[1].objectAlive) << "gone within Init, before the creation hook goes on";
    EXPECT_EQ(Warden::enables, 1) << "no later hook of the second runs";
    EXPECT_EQ(Warden::instance(), first);
}

TEST_F(SceneSingletonTest, AskedBeforeItsOwnCreationHookTheSceneComponentIsFoundAndRegistered) {
    auto scene = std::make_unique<engine::Scene>("Level");
    // Order matters: the Asker is the first root, so its creation hook runs before the Resident's.
    // Both objects are built detached, and the hooks wait until the scene is added below.
    scene->AddRoot(GameObject::CreateDetached("Asker"))->AddComponent<Asker>();
    auto* resident = scene->AddRoot(GameObject::CreateDetached("Resident"))->AddComponent<Warden>();
    engine::SceneManager::AddLoadedScene(std::move(scene));

    EXPECT_FALSE(Asker::registeredBefore) << "IsInstance never searches";
    EXPECT_EQ(Asker::seen, resident);
    ASSERT_EQ(Warden::awoken.size(), 1u);
    EXPECT_TRUE(Warden::awoken[0].init) << "its own creation hook finds itself registered";
    EXPECT_TRUE(Warden::awoken[0].objectAlive);
    EXPECT_EQ(engine::FindObjectsOfType<Warden>().size(), 1u);
    // No object carries the class name, so the ask found the resident and did not make a second
    // one.
    EXPECT_EQ(GameObject::Find("Warden"), nullptr);
}

TEST_F(SceneSingletonTest, WithoutAComponentTheFirstAskMakesOneOnAnObjectNamedAfterTheClass) {
    EXPECT_FALSE(Warden::IsInstance());
    EXPECT_FALSE(game::SingleInstances::IsInstance("Warden"));
    Warden* made = Warden::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Warden");
    EXPECT_TRUE(Warden::IsInstance());
    EXPECT_EQ(game::SingleInstances::Find("Warden"), made);
    EXPECT_EQ(Warden::instance(), made);
    EXPECT_EQ(engine::FindObjectsOfType<Warden>().size(), 1u);
}

TEST_F(SceneSingletonTest, ASceneChangeClearsTheRegistrationAndTheNextAskMakesAnotherInTheNewScene) {
    // Held through a Ref, because the scene change destroys the component and a raw pointer could
    // not be tested afterwards.
    Ref<Warden> old = Warden::instance();
    ASSERT_TRUE(old);
    // Supplies an empty scene for whatever name is asked, so no Warden in the new scene can come
    // from its content.
    engine::SceneManager::SetSceneSource(
        [](const std::string& name, std::string&) { return std::make_unique<engine::Scene>(name); });
    engine::SceneManager::LoadSceneAsync("Next");
    // Two frames are enough for the load to finish and for the new scene to become the active one.
    player.Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_FALSE(old);
    EXPECT_FALSE(Warden::IsInstance());
    EXPECT_FALSE(game::SingleInstances::IsInstance("Warden"));
    Warden* fresh = Warden::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->scene()->name(), "Next");
}

TEST(SceneSingletonQuit, AfterTheQuitHookNothingIsMadeForTheRestOfTheRun) {
    ResetProbes();
    // Declared outside the inner block so that it counts the errors of both runs; the last check
    // needs the total to stay at 1.
    engine::LogCapture capture;
    {
        engine::Player player;
        Warden* w = Warden::instance();
        // Calls the hook directly while the player is still alive, which separates the effect of
        // the hook from that of the unload.
        engine::ComponentHooks::ApplicationQuit(w);
        EXPECT_FALSE(Warden::IsInstance()) << "the quit hook clears the registration";
        // With the object gone there is nothing left to find either, so a null result can only
        // mean that making a new one was refused.
        engine::Object::DestroyImmediate(w->gameObject());
        EXPECT_EQ(Warden::instance(), nullptr);
        EXPECT_EQ(engine::FindObjectOfType<Warden>(), nullptr);
        EXPECT_EQ(capture.Count("SceneSingleton Instance Init ERROR - Warden"), 1);
    }
    // A new player begins a new run, which lifts the refusal: the ask succeeds and logs no further
    // error.
    engine::Player nextRun;
    EXPECT_NE(Warden::instance(), nullptr);
    EXPECT_EQ(capture.Count("SceneSingleton Instance Init ERROR - Warden"), 1);
}

TEST(SceneSingletonQuit, ThePlayersQuitStopsCreationDuringTheUnloadThatFollows) {
    ResetProbes();
    // Moves the Asker's question from its creation hook to its destroy hook, which runs while the
    // scene is being unloaded.
    Asker::askOnDestroy = true;
    engine::LogCapture capture;
    {
        engine::Player player;
        GameObject::Create("Asker")->AddComponent<Asker>();  // the first root: unloaded last
        ASSERT_NE(Warden::instance(), nullptr);
    }
    // A null here would also be seen if the hook had never run. The flag below, which starts as
    // true, and the logged error prove that it did run.
    EXPECT_EQ(Asker::seen, nullptr);
    EXPECT_FALSE(Asker::wardenInSceneAfter);
    EXPECT_EQ(capture.Count("SceneSingleton Instance Init ERROR - Warden"), 1);
}

}  // namespace
