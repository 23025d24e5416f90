/*
 * Drives component hooks from one static state: the list of live components, those waiting for
 * Start and the objects to destroy. Refresh compares what a component should be with what it is
 * and goes through Activate or Deactivate, which maintain the live list that the frame phases
 * walk. Hooks can enable, disable or destroy other objects, so walks hold Refs, and a component
 * that stops being live leaves a hole instead of shifting the list. Destroying a subtree runs its
 * hooks first, then releases the handles, then frees it.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
struct State {
    std::vector<Component*> live;  // enable order; a hole (nullptr) where one stopped being live
    bool holes = false;
    // Depth of RunPhase calls in progress; above zero, slots must keep their positions, so Compact
    // does nothing.
    int iterating = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Object>> destroyQueue;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

// Closes the holes and renumbers, as m_liveIndex must match the slot: with {A, null, B}, B moves
// from index 2 to 1.
void Lifecycle::Compact() {
    auto& s = S();
    if (!s.holes || s.iterating) return;
    std::erase(s.live, nullptr);
    for (size_t i = 0; i < s.live.size(); ++i) s.live[i]->m_liveIndex = static_cast<int>(i);
    s.holes = false;
}

namespace {
// Holds Refs because the caller runs hooks while walking the result, and these may destroy objects
// further on.
std::vector<Ref<GameObject>> Snapshot(GameObject* root) {
    std::vector<Ref<GameObject>> out;
    root->VisitSubtree(true, [&](const GameObject* go) {
        out.emplace_back(const_cast<GameObject*>(go));
        return true;
    });
    return out;
}

std::vector<Ref<Component>> Components(const GameObject* go) {
    std::vector<Ref<Component>> out;
    out.reserve(go->components().size());
    for (auto& c : go->components()) out.emplace_back(c.get());
    return out;
}
}  // namespace

void Lifecycle::Refresh(GameObject* root) {
    for (auto& ref : Snapshot(root)) {
        GameObject* go = ref.get();
        if (!go) continue;
        // Read afresh for each object, since a hook run for an earlier one may have changed it.
        bool active = go->activeInHierarchy();
        // m_activated still holds the previous state here, so tasks stop only on the change from
        // active to inactive.
        if (!active && go->m_activated && go->m_taskCount > 0) TaskScheduler::StopOwnedBy(go);
        go->m_activated = active;
        for (auto& c : Components(go))
            if (Component* comp = c.get()) Refresh(comp);
    }
}

void Lifecycle::Refresh(Component* c) {
    GameObject* go = c->m_gameObject;
    if (c->m_destroying || c == go->m_transform) return;
    Ref<Component> ref(c);
    bool active = go->activeInHierarchy();
    if (active && !c->m_awoken) {
        // Set before the call, so that a Refresh reached from inside Awake does not run it again.
        c->m_awoken = true;
        c->Awake();
        if (!ref) return;  // Awake destroyed it
        // Awake may have switched the object off, in which case OnEnable must not follow.
        active = go->activeInHierarchy();
    }
    bool shouldLive = active && c->m_enabled && !c->m_destroying;
    if (shouldLive && !c->m_live)
        Activate(c);
    else if (!shouldLive && c->m_live)
        Deactivate(c);
}

void Lifecycle::Activate(Component* c) {
    auto& s = S();
    // The flag, index and list entry are in place before OnEnable, so a hook that disables the
    // component at once finds a valid slot to clear.
    c->m_live = true;
    c->m_liveIndex = static_cast<int>(s.live.size());
    s.live.push_back(c);
    if (!c->m_started) s.pendingStart.emplace_back(c);
    c->OnEnable();
}

void Lifecycle::Deactivate(Component* c) {
    auto& s = S();
    c->m_live = false;
    if (c->m_liveIndex >= 0) {
        // Erasing here would shift the other components' indices and upset a phase that is walking
        // the list.
        s.live[static_cast<size_t>(c->m_liveIndex)] = nullptr;
        c->m_liveIndex = -1;
        s.holes = true;
    }
    c->OnDisable();
}

void Lifecycle::RunStart() {
    auto& s = S();
    while (!s.pendingStart.empty()) {
        // Moved out because Start may enable components, which appends to pendingStart; the outer
        // loop then takes those as the next batch.
        auto batch = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // One disabled before its Start is queued again by its next OnEnable.
            if (!c || c->m_started || !c->m_live) continue;
            // A component disabled and enabled again before its Start is queued twice; this flag
            // makes the second entry a no-op.
            c->m_started = true;
            c->Start();
        }
    }
}

void Lifecycle::RunPhase(void (*hook)(Component*)) {
    auto& s = S();
    ++s.iterating;
    // Those enabled during the phase join at the end and run too once started.
    for (size_t i = 0; i < s.live.size(); ++i) {
        // Read by index, since a hook that enables a component can make the vector reallocate.
        Component* c = s.live[i];
        if (c && c->m_started) hook(c);
    }
    --s.iterating;
    Compact();
}

void Lifecycle::RunUpdate() {
    RunPhase([](Component* c) { c->Update(); });
}
void Lifecycle::RunLateUpdate() {
    RunPhase([](Component* c) { c->LateUpdate(); });
}
void Lifecycle::RunOnGUI() {
    RunPhase([](Component* c) { c->OnGUI(); });
}

namespace {
// Gathers the targets before calling any, so hooks may change scenes or the hierarchy freely; the
// callers test m_awoken themselves.
template <class F>
void ForEachAwokenActive(F&& call) {
    std::vector<Ref<Component>> targets;
    for (auto& scene : SceneManager::loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i)
            scene->GetRoot(i)->VisitSubtree(false, [&](const GameObject* go) {
                for (auto& c : go->components()) targets.emplace_back(c.get());
                return true;
            });
    for (auto& ref : targets)
        if (Component* c = ref.get()) call(c);
}
}  // namespace

void Lifecycle::BroadcastApplicationPause(bool paused) {
    ForEachAwokenActive([&](Component* c) {
        if (c->m_awoken) ComponentHooks::ApplicationPause(c, paused);
    });
}

void Lifecycle::BroadcastApplicationQuit() {
    ForEachAwokenActive([](Component* c) {
        if (c->m_awoken) ComponentHooks::ApplicationQuit(c);
    });
}

void Lifecycle::QueueDestroy(Object* obj) { S().destroyQueue.emplace_back(obj); }

void Lifecycle::FlushDestroys() {
    auto& s = S();
    // OnDestroy may queue more; they go in this same flush.
    for (size_t i = 0; i < s.destroyQueue.size(); ++i)
        if (Object* obj = s.destroyQueue[i].get()) Object::DestroyImmediate(obj);
    // An object queued twice does no harm: once destroyed, its second entry resolves to none and
    // is skipped.
    s.destroyQueue.clear();
    Compact();
}

void Lifecycle::DestroyNow(GameObject* root) {
    if (root->m_destroying) return;
    if (!root->m_parent && !root->m_scene) {
        Debug::LogError("Destroy: " + root->name + " is a detached root owned by its creator");
        return;
    }
    Ref<GameObject> rootRef(root);
    auto objects = Snapshot(root);
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects returns at once instead of freeing it during the walk.
    for (auto& ref : objects) ref->m_destroying = true;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go) continue;
        if (go->m_taskCount > 0) TaskScheduler::StopOwnedBy(go);
        auto comps = Components(go);
        // Two passes: the live components of an object get OnDisable before the second pass starts
        // on OnDestroy.
        for (auto& c : comps) {
            if (Component* comp = c.get(); comp && comp->m_live) {
                TaskScheduler::StopOwnedBy(comp);
                Deactivate(comp);
            }
        }
        for (auto& c : comps) {
            Component* comp = c.get();
            if (!comp || comp->m_destroying) continue;
            comp->m_destroying = true;
            // A component that never awoke goes without OnDestroy.
            if (comp->m_awoken) comp->OnDestroy();
        }
    }
    if (!rootRef) return;  // a hook destroyed an ancestor, which freed this subtree too
    // Refs read none from here on, then the subtree is freed.
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (auto& c : go->m_components) c->ReleaseHandle();
        go->ReleaseHandle();
    }
    root->DetachFromOwner().reset();
}

void Lifecycle::DestroyNow(Component* c) {
    GameObject* go = c->m_gameObject;
    if (c == go->m_transform) {
        Debug::LogError("Destroy: the Transform of " + go->path() + " cannot be removed");
        return;
    }
    if (c->m_destroying) return;
    Ref<GameObject> owner(go);
    TaskScheduler::StopOwnedBy(c);
    if (c->m_live) Deactivate(c);
    c->m_destroying = true;
    if (c->m_awoken) c->OnDestroy();
    if (!owner || go->m_destroying) return;  // the whole object is going; it frees the component
    // Looked up only after the hooks, which may have added or removed components; erasing the
    // entry frees c.
    auto it = std::ranges::find_if(go->m_components, [c](auto& p) { return p.get() == c; });
    if (it != go->m_components.end()) go->m_components.erase(it);
}

// Runs no hooks and leaves m_liveIndex in the components alone, so none may still be live when
// this is called.
void Lifecycle::Reset() {
    auto& s = S();
    s.live.clear();
    s.holes = false;
    s.pendingStart.clear();
    s.destroyQueue.clear();
}

}  // namespace engine
