/*
 * Ties each GameImageInfo member to the name under which scene data stores it.
 */
#include "game/app/GameImageInfo.h"

#include "engine/data/Fields.h"

namespace game {

void GameImageInfo::Reflect(engine::Fields<GameImageInfo>& f) {
    f("game", &GameImageInfo::game);
    f("beforePart", &GameImageInfo::beforePart);
    f("afterPart", &GameImageInfo::afterPart);
}

}  // namespace game
