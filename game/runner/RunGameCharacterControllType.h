#pragma once
// How the child's touches steer the runner's character.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

/// jump: a tap makes the character jump; dragUpDown: a drag moves it up and down.
enum class RunGameCharacterControllType : std::int32_t { jump = 0, dragUpDown = 1 };
std::span<const engine::EnumEntry> EnumNames(RunGameCharacterControllType);

}  // namespace game
