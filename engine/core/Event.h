#pragma once
// A list of calls made together: listeners added in code, and persistent calls bound by a scene file
// (a component and one of its reflected methods).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Event {
  public:
    struct PersistentCall {
        Ref<Object> target;
        std::string method;                   // "UIMenu.OnClickStart", as written
        std::function<void(Object*)> invoke;  // calls the method on the target, with its argument bound
    };
    std::vector<PersistentCall> persistentCalls;

    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Persistent calls first (skipping destroyed targets), then listeners, in the order they were added.
    void Invoke() const {
        auto calls = persistentCalls;  // a call may change the lists
        for (auto& c : calls)
            if (Object* t = c.target.get(); t && c.invoke) c.invoke(t);
        auto listeners = m_listeners;
        for (auto& l : listeners)
            if (l) l();
    }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

  private:
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace engine
