/*
 * Pairs each brush type's name with its enum value.
 */
#include "game/events/BrushType.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(BrushType) {
    static const engine::EnumEntry names[] = {{"Erase", 0}, {"Appear", 1}};
    return names;
}

}  // namespace game
