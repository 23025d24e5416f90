#pragma once
// Scene files: YAML in content/scenes/, one per scene. See the README for the format.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/Contexts.h"

namespace engine {

class SceneFile {
  public:
    /// Builds the scene `name` from scenes/<name>.yaml. The scene is not loaded yet: no hook has run.
    /// On any error returns nullptr and lists every error; nothing already loaded changes.
    static std::unique_ptr<Scene> Load(const std::string& name, std::vector<LoadError>& errors);
    /// Same, from a content-relative file path; `lines`, when given, gets where each part was written.
    static std::unique_ptr<Scene> LoadFile(const std::string& contentPath, std::vector<LoadError>& errors,
                                           SourceLines* lines = nullptr);
    /// Same, from text; `file` names it in errors.
    static std::unique_ptr<Scene> Parse(const std::string& text, const std::string& file,
                                        std::vector<LoadError>& errors, SourceLines* lines = nullptr);
    /// The content-relative file of the scene `name`: scenes/<name>.yaml.
    static std::string ContentPath(const std::string& name) { return "scenes/" + name + ".yaml"; }
    /// A scene source for SceneManager that loads scene files and joins errors into one message.
    static void InstallAsSceneSource();
};

}  // namespace engine
