/*
 * Checks the order in which components receive their hooks, and which objects searches find. Probe
 * components write tagged entries into one static journal; a scenario drives the player and the
 * whole journal is compared, so a surplus hook fails just as a missing one does. As the journal is
 * shared by the tests, those that read it clear it first. The last tests look at searches through
 * a hierarchy and over all objects, with and without inactive ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "support/Probe.h"

using namespace engine;
using test::Probe;

namespace {
Probe* AddProbe(GameObject* go, const std::string& tag, bool enabled = true, bool logUpdates = false) {
    // Set up on an inactive object so the tag is there before Awake.
    bool wasActive = go->activeSelf();
    // Adding to an active object would run Awake inside AddComponent, before the tag is set. If
    // the object is active and already holds components, this switch also sends them OnDisable and
    // OnEnable, so scenarios with several probes on one object deactivate it beforehand.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    p->logUpdates = logUpdates;
    p->SetEnabled(enabled);
    // Puts back the object's own flag; under an inactive parent the probe still waits for its
    // Awake.
    go->SetActive(wasActive);
    return p;
}

// A component whose Awake destroys its own object at once, as a second single instance does.
class SelfDestroyer : public Behaviour {
  public:
    void Awake() override {
        Probe::journal.push_back("D.Awake");
        Object::DestroyImmediate(gameObject());
    }
    // Present only to show up in the journal if the engine goes on with a component whose Awake
    // destroyed it.
    void OnEnable() override { Probe::journal.push_back("D.OnEnable"); }
};

struct Scenario {
    const char* name;
    std::function<void(Player&)> run;
    std::vector<std::string> expected;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class HookOrder : public testing::TestWithParam<Scenario> {};

TEST_P(HookOrder, RunsHooksInEngineOrder) {
    Player player;
    Probe::journal.clear();
    GetParam().run(player);
    // Compared while the player still lives, so the hooks sent at its end are not part of any
    // expected list.
    EXPECT_EQ(Probe::journal, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"EnabledAndDisabledOnOneObject",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         go->SetActive(false);
         AddProbe(go, "A", true, true);
         // A disabled component still gets Awake with its object, but no OnEnable, Start or
         // Update. A's Awake and OnEnable both come before B's Awake.
         AddProbe(go, "B", false, true);
         go->SetActive(true);
         p.Step();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "A.Start", "A.Update", "A.LateUpdate", "A.OnGUI"}},
    {"InactiveObjectWaitsForActivation",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         go->SetActive(false);
         AddProbe(go, "A");
         p.Step();
         // Marks a point in time: any hook run in the inactive frame would stand before it.
         Probe::journal.push_back("--");
         go->SetActive(true);
         p.Step();
     },
     {"--", "A.Awake", "A.OnEnable", "A.Start"}},
    {"ChildOfInactiveParentAwakesWithIt",
     [](Player& p) {
         auto* parent = GameObject::Create("parent");
         parent->SetActive(false);
         auto* child = GameObject::Create("child", parent);
         AddProbe(parent, "P");
         AddProbe(child, "C");
         p.Step();
         // Hooks run parent first in both directions. No frame passes between the two calls, so
         // there is no Start, yet OnDisable still comes.
         parent->SetActive(true);
         parent->SetActive(false);
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable"}},
    {"DisabledBeforeStartGetsStartWhenEnabled",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         Probe* a = AddProbe(go, "A");
         // Disabled before its first frame, so Start is held back until the first frame in which
         // it is enabled, and follows a second OnEnable.
         a->SetEnabled(false);
         p.Step();
         a->SetEnabled(true);
         p.Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start"}},
    {"AddComponentToActiveObjectAwakesAtOnce",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         auto* probe = go->AddComponent<Probe>();
         // Stands after Awake and OnEnable in the journal, which shows that both ran inside
         // AddComponent. Start waits for the step.
         probe->Note("added");
         p.Step();
     },
     {"P.Awake", "P.OnEnable", "P.added", "P.Start", "P.Update", "P.LateUpdate", "P.OnGUI"}},
    {"DestroyWaitsForTheEndOfTheFrame",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         AddProbe(go, "A", true, true);
         p.Step();
         Probe::journal.clear();
         Object::Destroy(go);
         Probe::journal.push_back("--");
         // The object marked for destruction still gets this whole frame and goes at its end; the
         // second step shows that nothing follows.
         p.Step();
         p.Step();
     },
     {"--", "A.Update", "A.LateUpdate", "A.OnGUI", "A.OnDisable", "A.OnDestroy"}},
    {"DestroyImmediateRunsNoLaterHook",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         AddProbe(go, "A");
         // No frame has run, so Start is missing, but a component that was awake and enabled still
         // gets OnDisable and OnDestroy.
         Object::DestroyImmediate(go);
         p.Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},
    {"AwakeThatDestroysItsObjectStopsTheRest",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         go->SetActive(false);
         // Added before the probe so that its Awake runs first; the probe on the same object then
         // gets no hook at all.
         go->AddComponent<SelfDestroyer>();
         AddProbe(go, "A");
         go->SetActive(true);
         p.Step();
     },
     {"D.Awake"}},
    {"DestroyedWithoutAwakeGetsNoOnDestroy",
     [](Player& p) {
         auto* go = GameObject::Create("o");
         go->SetActive(false);
         AddProbe(go, "A");
         // The probe never became active, so it had no Awake, and without one neither OnDisable
         // nor OnDestroy is due.
         Object::Destroy(go);
         p.Step();
     },
     {}},
    {"PauseAndQuitReachActiveObjects",
     [](Player& p) {
         AddProbe(GameObject::Create("o"), "A");
         auto* off = GameObject::Create("off");
         // B's object is inactive throughout, so neither pause call reaches it.
         off->SetActive(false);
         AddProbe(off, "B");
         p.Step();
         p.Pause(true);
         p.Pause(false);
         Probe::journal.push_back("--");
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.OnApplicationPause(true)", "A.OnApplicationPause(false)", "--"}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, HookOrder, testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, QuitReachesActiveObjectsWhenThePlayerEnds) {
    Probe::journal.clear();
    {
        Player player;
        AddProbe(GameObject::Create("o"), "A");
        player.Step();
        // Drops the entries from creation and the first frame, leaving only those from the
        // player's end.
        Probe::journal.clear();
    }
    EXPECT_EQ(Probe::journal,
              (std::vector<std::string>{"A.OnApplicationQuit", "A.OnDisable", "A.OnDestroy"}));
}

TEST(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
    Player player;
    Probe::journal.clear();
    auto* go = GameObject::Create("o");
    Probe* late = AddProbe(go, "L", false, true);
    player.Step();
    Probe::journal.clear();
    // OnEnable comes from this call, between two steps; Start comes in the next step, just ahead
    // of the first Update.
    late->SetEnabled(true);  // as if from another Update
    player.Step();
    EXPECT_EQ(Probe::journal,
              (std::vector<std::string>{"L.OnEnable", "L.Start", "L.Update", "L.LateUpdate", "L.OnGUI"}));
}

TEST(Lifecycle, FindObjectOfTypeSkipsInactiveAndListsChildrenInHierarchyOrder) {
    Player player;
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* a1 = GameObject::Create("a1", a);
    auto* b = GameObject::Create("b", root);
    // Components are added in an order unlike the hierarchy's, so the result can only match if the
    // search walks the tree: root, a, its child a1, then b.
    for (auto* go : {b, a1, a, root}) go->AddComponent<Probe>()->tag = go->name;
    a->SetActive(false);
    std::vector<std::string> order;
    for (auto* p : root->GetComponentsInChildren<Probe>(true)) order.push_back(p->tag);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
    order.clear();
    for (auto* p : root->GetComponentsInChildren<Probe>()) order.push_back(p->tag);
    // Deactivating a takes a1 out as well, although a1's own flag was not changed.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "b"}));
}

}  // namespace

#include "engine/core/FindObjects.h"

namespace {
TEST(Lifecycle, FindObjectOfTypeSeesActiveObjectsOnly) {
    Player player;
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    off->AddComponent<Probe>()->tag = "off";
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    auto* on = GameObject::Create("on");
    Probe* p = on->AddComponent<Probe>();
    p->SetEnabled(false);  // a disabled component on an active object is found
    EXPECT_EQ(FindObjectOfType<Probe>(), p);
    // With inactive objects included, both the probe on the inactive object and the disabled one
    // count.
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
}
}  // namespace
