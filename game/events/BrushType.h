#pragma once
// What the brush does to the picture it passes over.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

/// Erase: the picture starts whole and brushed pixels get a fixed colour; Appear: the picture starts
/// transparent and brushed pixels get their own colour back.
enum class BrushType : std::int32_t { Erase = 0, Appear = 1 };
std::span<const engine::EnumEntry> EnumNames(BrushType);

}  // namespace game
