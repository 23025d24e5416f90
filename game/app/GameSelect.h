#pragma once
// An entry of the lobby (or of a game-selection screen) that loads its game's scene and starts the stage
// once the cover has faded out.
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "game/app/SceneField.h"

namespace game {

class GameSelect : public engine::Behaviour {
  public:
    /// The scene this entry loads.
    SceneField gameScene;

    /// The entry's button: the click, then the game's scene; its stage starts after the cover has gone.
    void OnSelectGame();

    static void Reflect(engine::Fields<GameSelect>& f);

  protected:
    void Start() override;
};

}  // namespace game
