#pragma once
// The application's one configuration path, kept on the surviving start-up object.
#include <string>

#include "engine/data/FieldsFwd.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class GameConfig : public SceneSingleton<GameConfig> {
  public:
    /// The resource folder the decoration scenes load their item icons from; empty in the scene data:
    /// the settings' decoIconPath.
    std::string DecoIconPath;

    static void Reflect(engine::Fields<GameConfig>& f);

  protected:
    void Awake() override;
};

}  // namespace game
