/*
 * Checks that hooks may destroy, deactivate, move or add objects while the engine is walking over
 * them. Each table case arms one or both of two sibling components with actions, then the objects
 * are activated and a few frames run. What is checked afterwards is which of the two components
 * are still alive and how many Update calls a later frame makes. Weak references tell of survival,
 * since plain pointers may dangle by then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"

using namespace engine;

namespace {
// Runs `action` from inside one hook, once: the engine must stay sound whatever the hook does to the world.
class Meddler : public Behaviour {
  public:
    std::function<void(Meddler*)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    static inline int updates = 0;

  protected:
    void Awake() override { Run(onAwake); }
    void OnEnable() override { Run(onEnable); }
    void Start() override { Run(onStart); }
    void Update() override {
        // Counted before the action, which may destroy this component; the counter is static and
        // so survives it.
        ++updates;
        Run(onUpdate);
    }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

  private:
    void Run(std::function<void(Meddler*)>& f) {
        if (!f) return;
        // The action may destroy this component and the member f with it, so it runs from a local
        // copy. Clearing f first also keeps a hook that is entered again from repeating the
        // action, and no member is touched after the call.
        auto once = std::move(f);
        f = nullptr;
        once(this);
    }
};

struct Case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::function<void(Meddler* first, Meddler* second)> arm;
    bool firstAlive, secondAlive;
    int updatesAfter;  // Update calls in a later, quiet frame
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HookMutation : public testing::TestWithParam<Case> {};

TEST_P(HookMutation, LeavesTheEngineSound) {
    Player player;
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("a", parent);
    auto* b = GameObject::Create("b", parent);
    // While both are inactive the components get no Awake, so arm can still set actions for Awake
    // and OnEnable.
    a->SetActive(false);
    b->SetActive(false);
    auto* first = a->AddComponent<Meddler>();
    auto* second = b->AddComponent<Meddler>();
    Ref<Meddler> firstRef(first), secondRef(second);
    GetParam().arm(first, second);
    // The order matters: first goes through Awake and OnEnable while second's object is still
    // inactive.
    a->SetActive(true);
    b->SetActive(true);
    // Leaves time for Start, Update and destruction put off to the end of a frame; only then is
    // the counter cleared and one settled frame measured.
    player.Step(3);
    Meddler::updates = 0;
    player.Step();
    EXPECT_EQ(static_cast<bool>(firstRef), GetParam().firstAlive);
    EXPECT_EQ(static_cast<bool>(secondRef), GetParam().secondAlive);
    EXPECT_EQ(Meddler::updates, GetParam().updatesAfter);
}

const Case kCases[] = {
    {"UpdateDestroysItsOwnComponentAtOnce",
     [](Meddler* m, Meddler*) { m->onUpdate = [](Meddler* s) { Object::DestroyImmediate(s); }; }, false, true,
     1},
    {"UpdateDestroysTheNextObjectAtOnce",
     [](Meddler* m, Meddler* other) {
         // A Ref rather than a raw pointer, because the target may be gone by the time the action
         // runs.
         Ref<GameObject> target(other->gameObject());
         m->onUpdate = [target](Meddler*) {
             if (target) Object::DestroyImmediate(target.get());
         };
     },
     true, false, 1},
    {"UpdateDestroysTheParentOfBoth",
     [](Meddler* m, Meddler*) {
         m->onUpdate = [](Meddler* s) { Object::DestroyImmediate(s->transform()->parent()->gameObject()); };
     },
     false, false, 0},
    {"AwakeDeactivatesTheParent",
     [](Meddler* m, Meddler*) {
         // Both components stay alive, but under an inactive parent neither is updated, hence the
         // 0.
         m->onAwake = [](Meddler* s) { s->transform()->parent()->gameObject()->SetActive(false); };
     },
     true, true, 0},
    {"OnEnableAddsAChildAndAComponent",
     [](Meddler* m, Meddler*) {
         // Four updates: the two original components, the one on the child and the extra one here.
         // The new ones carry no actions, so this does not repeat itself.
         m->onEnable = [](Meddler* s) {
             GameObject::Create("child", s->gameObject())->AddComponent<Meddler>();
             s->gameObject()->AddComponent<Meddler>();
         };
     },
     true, true, 4},
    {"StartReparentsItselfUnderTheOther",
     [](Meddler* m, Meddler* other) {
         Ref<GameObject> target(other->gameObject());
         m->onStart = [target](Meddler* s) {
             if (target) s->transform()->SetParent(target->transform());
         };
     },
     true, true, 2},
    {"OnDisableDestroysItsObject",
     [](Meddler* m, Meddler*) {
         // Two hooks nest here: SetActive(false) calls OnDisable, which destroys the object before
         // SetActive has returned to Update.
         m->onUpdate = [](Meddler* s) { s->gameObject()->SetActive(false); };
         m->onDisable = [](Meddler* s) { Object::DestroyImmediate(s->gameObject()); };
     },
     false, true, 1},
    {"OnDestroyDestroysTheOther",
     [](Meddler* m, Meddler* other) {
         Ref<GameObject> target(other->gameObject());
         // Destroy is put off to the end of the frame, so the other object is destroyed from
         // within that clean-up, not during the updates.
         m->onUpdate = [](Meddler* s) { Object::Destroy(s->gameObject()); };
         m->onDestroy = [target](Meddler*) {
             if (target) Object::DestroyImmediate(target.get());
         };
     },
     false, false, 0},
    {"UpdateDisablesAndReenablesTheOther",
     [](Meddler* m, Meddler* other) {
         Ref<Meddler> target(other);
         m->onUpdate = [target](Meddler*) {
             if (!target) return;
             // Both changes fall within one Update pass; the component must end up updated once
             // per frame, neither dropped nor listed twice.
             target->SetEnabled(false);
             target->SetEnabled(true);
         };
     },
     true, true, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, HookMutation, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
