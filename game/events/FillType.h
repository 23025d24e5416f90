#pragma once
// How much one fill adds.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

/// discrete: each fill adds the step; continuous: each fill adds the rate × the update's elapsed time.
enum class FillType : std::int32_t { discrete = 0, continuous = 1 };
std::span<const engine::EnumEntry> EnumNames(FillType);

}  // namespace game
