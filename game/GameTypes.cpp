#include "game/GameTypes.h"

namespace game {

void RegisterTypes() {}

}  // namespace game
