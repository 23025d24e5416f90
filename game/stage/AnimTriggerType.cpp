/*
 * Supplies the trigger names as a span over a static table, which outlives the call.
 */
#include "game/stage/AnimTriggerType.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(AnimTriggerType) {
    static const engine::EnumEntry names[] = {{"collisionStart", 0}, {"collisionStay", 1}};
    return names;
}

}  // namespace game
