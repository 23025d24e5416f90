/*
 * Registers the four sound components with the type registry, each under a string equal to its
 * class name and paired with engine::Behaviour, SoundManager included although it derives directly
 * from SceneSingleton.
 */
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/sound/SoundActive.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"

namespace game {

void RegisterSoundTypes() {
    engine::TypeRegistry::Register<SoundManager, engine::Behaviour>("SoundManager");
    engine::TypeRegistry::Register<SoundBGM, engine::Behaviour>("SoundBGM");
    engine::TypeRegistry::Register<SoundActive, engine::Behaviour>("SoundActive");
    engine::TypeRegistry::Register<SoundEvent, engine::Behaviour>("SoundEvent");
}

}  // namespace game
