#include "game/GameTypes.h"

#include "engine/data/EngineTypes.h"

namespace game {

void RegisterTypes() {
    engine::RegisterEngineTypes();  // game types name engine bases
}

}  // namespace game
