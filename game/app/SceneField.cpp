/*
 * Makes both strings of a scene reference reachable by name through reflection.
 */
#include "game/app/SceneField.h"

#include "engine/data/Fields.h"

namespace game {

void SceneField::Reflect(engine::Fields<SceneField>& f) {
    f("sceneAsset", &SceneField::sceneAsset);
    f("sceneName", &SceneField::sceneName);
}

}  // namespace game
