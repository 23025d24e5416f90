/*
 * Pairs each event's name with its number; the table is static because the returned span only
 * points at it.
 */
#include "game/input/InputEvent.h"

namespace game {

std::span<const engine::EnumEntry> EnumNames(InputEvent) {
    static const engine::EnumEntry names[] = {
        {"eTouch1Down", 0}, {"eTouch1Up", 1},   {"eTouch1Move", 2}, {"eTouch2Down", 3},
        {"eTouch2Up", 4},   {"eTouch2Move", 5}, {"eTouchZoom", 6},  {"eTouchDragSelect", 7},
    };
    return names;
}

}  // namespace game
