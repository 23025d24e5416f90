#pragma once
// A prefab file: one object entry (with components and children) kept as a detached template.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Contexts.h"

namespace engine {

class Prefab {
  public:
    std::string path;
    /// The template; it never joins a scene. Instantiate copies it.
    std::unique_ptr<GameObject> root;

    /// Loads (cached by path) a prefab from content/; nullptr with every error joined in `error`.
    static std::shared_ptr<Prefab> Load(const std::string& contentPath, std::string* error);
    /// Same, keeping each error apart.
    static std::shared_ptr<Prefab> Load(const std::string& contentPath, std::vector<LoadError>& errors);
    /// Forgets cached prefabs (tests that rewrite files).
    static void ClearCache();
};

}  // namespace engine
