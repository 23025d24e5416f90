#pragma once
// Changes from one scene to the next behind the overlay's loading cover, remembers the current and the
// previous scene, and takes the back key's way between scenes. Lives for the whole run.
#include <string>

#include "engine/core/FrameTask.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class SceneLoader : public SceneSingleton<SceneLoader> {
  public:
    /// The settle between the new scene being in place and finish2.
    static constexpr float kSettleTime = 0.1f;

    /// The scene shown or being loaded; the intro scene's name from creation.
    std::string currentScene;
    /// The scene the back key returns to.
    std::string prevScene;
    /// True from the start of a load until the new scene is in place.
    bool loading = false;

    /// Replaces the loaded scenes (all but the surviving objects) with `sceneName`: the cover fades in, the
    /// scene loads, 0.1 s later `finish2` runs under the cover, and `finish` once the cover has faded out
    /// (either may be none). With the overlay hidden or absent it loads without the cover, finish2 then
    /// finish. While a load runs another request is ignored with one log line: the names stay those of
    /// the load under way and only one cover plays. (The engine only loads by replacing, so there is no
    /// load mode to pass.) The name is taken by value: callers pass prevScene, which this changes.
    void StartLoadScene(std::string sceneName, Callback finish, Callback finish2);
    /// The back key: nothing while loading; from the lobby to the intro, from the intro out of the game,
    /// from anything else to prevScene when there is one.
    void GoBackPrevScene();
    /// prevScene becomes the lobby: the back key from a game-selection screen leads there.
    void SetPrevSceneLobby();

    static void Reflect(engine::Fields<SceneLoader>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::FrameTask LoadYourAsyncScene(std::string sceneName, Callback finish, Callback finish2,
                                         bool cover);
};

}  // namespace game
