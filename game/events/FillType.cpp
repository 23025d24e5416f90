/*
 * Gives the two fill amounts their text names, numbered as in the enum.
 */
#include "game/events/FillType.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(FillType) {
    static const engine::EnumEntry names[] = {{"discrete", 0}, {"continuous", 1}};
    return names;
}

}  // namespace game
