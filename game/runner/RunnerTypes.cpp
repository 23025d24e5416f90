/*
 * Makes the runner's components known to the engine's type registry, each under a string name and
 * with the base class it is registered with. The strings are independent of the C++ names, so
 * renaming a class does not rename its entry.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCar.h"
#include "game/runner/RunGameCarSlow.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameItem.h"
#include "game/runner/RunGameUnicorn.h"
#include "game/runner/UIRunGame.h"

namespace game {

void RegisterRunnerTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    // The one entry here registered with EventBase; the others name Behaviour directly.
    TypeRegistry::Register<RunGame, EventBase>("RunGame");
    TypeRegistry::Register<RunGameItem, Behaviour>("RunGameItem");
    TypeRegistry::Register<UIRunGame, Behaviour>("UIRunGame");
    TypeRegistry::Register<RunGameCharacter, Behaviour>("RunGameCharacter");
    TypeRegistry::Register<RunGameCar, Behaviour>("RunGameCar");
    TypeRegistry::Register<RunGameCarSlow, Behaviour>("RunGameCarSlow");
    TypeRegistry::Register<RunGameUnicorn, Behaviour>("RunGameUnicorn");
}

}  // namespace game
