/*
 * Enters the table reader and the saved-data manager in the engine's type registry, each under its
 * name as a Behaviour.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/data/CSVReader.h"
#include "game/data/UserDataManager.h"

namespace game {

void RegisterDataTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    TypeRegistry::Register<CSVReader, Behaviour>("CSVReader");
    TypeRegistry::Register<UserDataManager, Behaviour>("UserDataManager");
}

}  // namespace game
