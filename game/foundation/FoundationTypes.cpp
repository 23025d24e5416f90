#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/foundation/ActivePlayAnim.h"
#include "game/foundation/Effect.h"
#include "game/foundation/FPSPrint.h"
#include "game/foundation/TimeManager.h"

namespace game {

void RegisterFoundationTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<Effect, Behaviour>("Effect");
    TypeRegistry::Register<ActivePlayAnim, Behaviour>("ActivePlayAnim");
    TypeRegistry::Register<FPSPrint, Behaviour>("FPSPrint");
    TypeRegistry::Register<TimeManager, Behaviour>("TimeManager");
}

}  // namespace game
