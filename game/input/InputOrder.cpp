/*
 * Serves the order names from a static table the span can reference.
 */
#include "game/input/InputOrder.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(InputOrder) {
    static const engine::EnumEntry names[] = {{"game1", 0}, {"game2", 1}};
    return names;
}

}  // namespace game
