/*
 * Fills the type registry on the first call, engine types before the game's subsystems; later
 * calls return at once.
 */
#include "game/GameTypes.h"

#include "engine/data/EngineTypes.h"

namespace game {

void RegisterTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns too.
    done = true;
    engine::RegisterEngineTypes();  // game types name engine bases
    RegisterFoundationTypes();
    RegisterDataTypes();
    RegisterSoundTypes();
    RegisterInputTypes();
    RegisterStageTypes();
    RegisterEventsTypes();
    RegisterRunnerTypes();
    RegisterUITypes();
    RegisterDecoTypes();
    RegisterServicesTypes();
    RegisterAppTypes();
    RegisterDemoTypes();
}

}  // namespace game
