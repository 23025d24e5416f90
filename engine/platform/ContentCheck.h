#pragma once
// Loads every file of the content folder the way the game would and lists each error.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/CheckedScene.h"

namespace engine {

class ContentCheck {
  public:
    /// A check of the game's own files; one line per error.
    using Check = std::function<std::vector<std::string>()>;
    /// A check of one scene file that loaded; adds one line per finding.
    using SceneCheck = std::function<void(const CheckedScene&, std::vector<std::string>& findings)>;
    /// Settings, scenes (each one's load errors, then what `scenes` find in it when it loaded), prefabs,
    /// clips and materials under Paths::Content(), then `more`; one line per error.
    static std::vector<std::string> Run(const std::vector<Check>& more = {},
                                        const std::vector<SceneCheck>& scenes = {});
};

}  // namespace engine
