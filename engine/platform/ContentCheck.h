#pragma once
// Loads every file of the content folder the way the game would and lists each error.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ContentCheck {
  public:
    /// A check of the game's own files; one line per error.
    using Check = std::function<std::vector<std::string>()>;
    /// Settings, scenes, prefabs, clips and materials under Paths::Content(), then `more`; one line per
    /// error.
    static std::vector<std::string> Run(const std::vector<Check>& more = {});
};

}  // namespace engine
