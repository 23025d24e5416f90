/*
 * Names the action and object fields of one further action for reflection.
 */
#include "game/stage/TouchTargetEvent.h"

#include "engine/data/Fields.h"

namespace game {

void TouchTargetEvent::Reflect(engine::Fields<TouchTargetEvent>& f) {
    f("action", &TouchTargetEvent::action);
    f("target", &TouchTargetEvent::target);
}

}  // namespace game
