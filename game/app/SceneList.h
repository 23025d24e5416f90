#pragma once
// Names the two fixed scenes: the intro and the lobby. Lives for the whole run.
#include "engine/data/FieldsFwd.h"
#include "game/app/SceneField.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class SceneList : public SceneSingleton<SceneList> {
  public:
    SceneField intro;
    SceneField lobby;

    static void Reflect(engine::Fields<SceneList>& f);

  protected:
    void Start() override;
};

}  // namespace game
