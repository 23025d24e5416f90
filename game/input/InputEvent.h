#pragma once
// The numbered events of the screen-level input chain.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

/// Down, up and move of the first and second player, the two-finger zoom, and a drag selection that no
/// core produces.
enum class InputEvent : std::int32_t {
    eTouch1Down = 0,
    eTouch1Up = 1,
    eTouch1Move = 2,
    eTouch2Down = 3,
    eTouch2Up = 4,
    eTouch2Move = 5,
    eTouchZoom = 6,
    eTouchDragSelect = 7,
};
std::span<const engine::EnumEntry> EnumNames(InputEvent);

}  // namespace game
