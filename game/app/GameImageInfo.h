#pragma once
// One game an entry stands for, with the pictures shown before and after it is cleared in this run.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/app/SceneField.h"

namespace game {

struct GameImageInfo {
    /// The game scene whose clearing the pictures follow.
    SceneField game;
    /// Shown while the game is not cleared; may be absent.
    engine::Ref<engine::GameObject> beforePart;
    /// Shown once the game is cleared; may be absent.
    engine::Ref<engine::GameObject> afterPart;

    static void Reflect(engine::Fields<GameImageInfo>& f);
};

}  // namespace game
