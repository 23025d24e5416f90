/*
 * Supplies the name table for target actions, with none at -1 and not 0.
 */
#include "game/stage/TargetAction.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(TargetAction) {
    static const engine::EnumEntry names[] = {
        {"none", -1}, {"showObject", 0}, {"hideObject", 1}, {"playAnim", 2}};
    return names;
}

}  // namespace game
