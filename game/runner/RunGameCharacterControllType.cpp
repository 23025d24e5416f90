/*
 * Pairs each control type's name with its number; the numbers must match the enum in the header.
 */
#include "game/runner/RunGameCharacterControllType.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(RunGameCharacterControllType) {
    static const engine::EnumEntry names[] = {{"jump", 0}, {"dragUpDown", 1}};
    return names;
}

}  // namespace game
