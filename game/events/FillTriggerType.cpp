/*
 * Maps the two contact triggers to the text names paired with their enum numbers.
 */
#include "game/events/FillTriggerType.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(FillTriggerType) {
    static const engine::EnumEntry names[] = {{"collisionStart", 0}, {"collisionStay", 1}};
    return names;
}

}  // namespace game
