/*
 * Supplies the table that pairs each play style's name with its number; the argument only picks
 * the overload.
 */
#include "game/stage/PlayStyle.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(PlayStyle) {
    static const engine::EnumEntry names[] = {{"TouchToAnimate", 0}, {"DragToPoint", 1}, {"DragToMove", 2},
                                              {"Erase", 3},          {"Appear", 4},      {"ImageFill", 5},
                                              {"Decoration", 6},     {"RunGame", 7}};
    return names;
}

}  // namespace game
