#pragma once
// A marker object that persists for the whole run once the lobby has made it.
#include "game/foundation/SceneSingleton.h"

namespace game {

class ConstantManger : public SceneSingleton<ConstantManger> {
  protected:
    void Start() override;
};

}  // namespace game
