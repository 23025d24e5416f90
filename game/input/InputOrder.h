#pragma once
// A listener's place in the input chain: lower orders hear each event first.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

enum class InputOrder : std::int32_t { game1 = 0, game2 = 1 };
std::span<const engine::EnumEntry> EnumNames(InputOrder);

}  // namespace game
