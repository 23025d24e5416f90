#pragma once
// How a component names a scene: the name the engine loads it by.
#include <string>

#include "engine/data/FieldsFwd.h"

namespace game {

struct SceneField {
    /// The scene file the name was picked from while editing; not read at run time.
    std::string sceneAsset;
    /// The name by which the engine loads the scene.
    std::string sceneName;

    const std::string& SceneName() const { return sceneName; }
    operator const std::string&() const {
        return sceneName;
    }  // NOLINT: a scene name wherever one is expected

    static void Reflect(engine::Fields<SceneField>& f);
};

}  // namespace game
