#pragma once
// Components found and called by their registered class name: how code reaches kinds that another
// module provides (or that a build leaves out) without naming their C++ types.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

/// Whether the component was registered under `typeName` or under a type derived from it.
bool IsOfType(const Component& component, std::string_view typeName);
/// The first component of that registered type on `go`, or nullptr.
Component* GetComponentOfType(const GameObject& go, std::string_view typeName);
/// Every component of that registered type here and below, in hierarchy order.
std::vector<Component*> GetComponentsInChildrenOfType(const GameObject& go, std::string_view typeName,
                                                      bool includeInactive);
/// Calls the reflected method `method` of the component's type (or a base) with `arg` (null for none).
/// Returns false when the type has no such method.
bool SendMessage(Component& component, std::string_view method, const Node& arg = Node{});
/// The value of a reflected field, as a data tree; nullopt when the type has no such field.
std::optional<Node> GetFieldValue(const Component& component, std::string_view field);

}  // namespace engine
