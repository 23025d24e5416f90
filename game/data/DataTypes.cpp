#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

namespace game {

void RegisterDataTypes() {}

}  // namespace game
