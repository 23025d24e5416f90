#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/events/ButtonToFill.h"

namespace game {

void RegisterEventsTypes() { engine::TypeRegistry::Register<ButtonToFill, EventBase>("ButtonToFill"); }

}  // namespace game
