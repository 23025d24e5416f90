#pragma once
// One further action of a touch target.
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/TargetAction.h"

namespace game {

struct TouchTargetEvent {
    TargetAction action = TargetAction::none;
    engine::Ref<engine::GameObject> target;

    static void Reflect(engine::Fields<TouchTargetEvent>& f);
};

}  // namespace game
