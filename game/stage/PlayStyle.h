#pragma once
// The play styles from which stages are built.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

enum class PlayStyle : std::int32_t {
    TouchToAnimate = 0,
    DragToPoint = 1,
    DragToMove = 2,
    Erase = 3,
    Appear = 4,
    ImageFill = 5,
    Decoration = 6,
    RunGame = 7,
};
std::span<const engine::EnumEntry> EnumNames(PlayStyle);

}  // namespace game
