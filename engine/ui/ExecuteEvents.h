#pragma once
// Finding and calling pointer handlers on objects. A component counts as a handler only while it is
// enabled on an active object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ExecuteEvents {
  public:
    /// Whether `go` has a live component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    /// `go` or its nearest ancestor with a live H, or nullptr: events bubble up from what was hit.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (; go; go = go->parent())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    /// Calls `call(handler)` on every live H of `go`, in component order; returns whether any was called.
    /// A handler that a previous one destroyed or disabled is skipped.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
        bool any = false;
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            call(*dynamic_cast<H*>(c));
            any = true;
        }
        return any;
    }
};

}  // namespace engine
