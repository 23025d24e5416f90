#pragma once
// Reads object entries of scene and prefab files: placement, components, children and prefab instances.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/data/Contexts.h"

namespace engine {

class ObjectReader {
  public:
    explicit ObjectReader(ReadContext& ctx) : m_ctx(ctx) {}
    /// A detached object from its entry, or nullptr after recording errors. `parentPath` names the parent
    /// in errors ("" for a root).
    std::unique_ptr<GameObject> Read(const Node& entry, const std::string& parentPath);

  private:
    void ReadInto(const Node& entry, GameObject* go, bool fromPrefab);
    void ReadPlacement(const Node& n, GameObject* go, bool rect);
    void ReadComponents(const Node& list, GameObject* go, bool fromPrefab);
    void ReadChildren(const Node& list, GameObject* go);
    ReadContext& m_ctx;
};

}  // namespace engine
