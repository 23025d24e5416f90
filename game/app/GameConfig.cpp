/*
 * Holds the decoration icon path, which Awake takes from the settings when the scene data leaves
 * it empty.
 */
#include "game/app/GameConfig.h"

#include "engine/data/Fields.h"
#include "engine/system/Settings.h"

namespace game {

void GameConfig::Reflect(engine::Fields<GameConfig>& f) { f("DecoIconPath", &GameConfig::DecoIconPath); }

void GameConfig::Awake() {
    if (!Init()) return;
    if (DecoIconPath.empty()) DecoIconPath = engine::Settings::DecoIconPath();
}

}  // namespace game
