#pragma once
// The registered single instances by class name. Code that calls into a manager of another subsystem
// by name (one that may not be part of this build) tests it here, as the typed IsInstance() would.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class SingleInstances {
  public:
    /// The registered instance of the class named `typeName`, or nullptr when none is registered or it
    /// was destroyed. Never searches and never creates.
    static engine::Component* Find(std::string_view typeName);
    /// Whether an instance of that class is registered.
    static bool IsInstance(std::string_view typeName) { return Find(typeName) != nullptr; }

    /// Called by the single-instance bases when they register or clear (nullptr) their instance.
    static void Set(const std::string& typeName, engine::Component* instance);
};

}  // namespace game
