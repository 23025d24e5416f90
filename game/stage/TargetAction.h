#pragma once
// What a touch target does to an object when an event completes on it.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

enum class TargetAction : std::int32_t { none = -1, showObject = 0, hideObject = 1, playAnim = 2 };
std::span<const engine::EnumEntry> EnumNames(TargetAction);

}  // namespace game
