#pragma once
// Loads every file of the content folder the way the game would and lists each error.
#include <string>
#include <vector>

namespace engine {

class ContentCheck {
  public:
    /// Scenes, prefabs, clips, materials and settings under Paths::Content(); one line per error.
    static std::vector<std::string> Run();
};

}  // namespace engine
