/*
 * Exposes the brush tip's held flag as a named field.
 */
#include "game/stage/ToolBrushCollider.h"

#include "engine/data/Fields.h"

namespace game {

void ToolBrushCollider::Reflect(engine::Fields<ToolBrushCollider>& f) {
    f("isPointDown", &ToolBrushCollider::isPointDown);
}

}  // namespace game
