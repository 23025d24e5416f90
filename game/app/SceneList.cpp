/*
 * Exposes the intro and lobby references by name and keeps their object across loads.
 */
#include "game/app/SceneList.h"

#include "engine/data/Fields.h"

namespace game {

void SceneList::Reflect(engine::Fields<SceneList>& f) {
    f("intro", &SceneList::intro);
    f("lobby", &SceneList::lobby);
}

void SceneList::Start() { engine::Object::DontDestroyOnLoad(gameObject()); }

}  // namespace game
