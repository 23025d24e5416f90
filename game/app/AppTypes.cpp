/*
 * Enters the app folder's components in the engine's type registry, each as a Behaviour under its
 * class name, when RegisterTypes reaches this subsystem.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/app/ConstantManger.h"
#include "game/app/GameConfig.h"
#include "game/app/GameManager.h"
#include "game/app/GameSelect.h"
#include "game/app/Intro.h"
#include "game/app/Lobby.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/app/UISelectGame.h"

namespace game {

void RegisterAppTypes() {
    using engine::Behaviour;
    using engine::TypeRegistry;
    // The string is the registered name, independent of the C++ identifier: renaming a class alone
    // leaves the old name in the registry, and changing the string alone breaks lookups by the old
    // one.
    TypeRegistry::Register<GameManager, Behaviour>("GameManager");
    TypeRegistry::Register<Intro, Behaviour>("Intro");
    TypeRegistry::Register<Lobby, Behaviour>("Lobby");
    TypeRegistry::Register<ConstantManger, Behaviour>("ConstantManger");
    TypeRegistry::Register<GameConfig, Behaviour>("GameConfig");
    TypeRegistry::Register<SceneLoader, Behaviour>("SceneLoader");
    TypeRegistry::Register<SceneList, Behaviour>("SceneList");
    TypeRegistry::Register<GameSelect, Behaviour>("GameSelect");
    TypeRegistry::Register<UISelectGame, Behaviour>("UISelectGame");
}

}  // namespace game
