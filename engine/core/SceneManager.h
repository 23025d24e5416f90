#pragma once
// The loaded scenes, the surviving objects, and loading a scene by name on a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

/// A scene load in progress; `isDone` turns true on the frame the new scene joins the game.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::string sceneName;
    bool failed = false;
};

class SceneManager {
  public:
    /// Builds a scene (not yet loaded) from its name; on failure returns nullptr and says why in `error`.
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;
    static void SetSceneSource(SceneSource source);

    /// Starts replacing every loaded scene (except the surviving objects) with the scene `name`. The
    /// swap happens at the start of a later frame. A failed build logs its error and keeps the old scenes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Same as LoadSceneAsync, for callers that do not poll.
    static void LoadScene(const std::string& name) { LoadSceneAsync(name); }

    /// The scene new objects go to: the last loaded one.
    static Scene* GetActiveScene();
    /// Loaded scenes, the surviving-objects scene last once it exists.
    static const std::vector<std::unique_ptr<Scene>>& loadedScenes();
    static int sceneCount() { return static_cast<int>(loadedScenes().size()); }
    /// Scenes added so far: a change tells what was drawn for the last scene from what the new one shows.
    static std::uint64_t loadCount();

    /// Adds a built scene to the game at once: its objects awake and enable (used by the player and tests).
    static Scene* AddLoadedScene(std::unique_ptr<Scene> scene);
    /// Swaps in a pending load when its scene is ready; the player calls this at the start of each frame.
    static void CompletePendingLoads();
    /// Moves a root object to the surviving-objects scene.
    static void MoveToSurvivors(GameObject* root);
    /// Destroys every scene, survivors included (end of a run).
    static void UnloadAll();
};

}  // namespace engine
