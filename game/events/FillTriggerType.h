#pragma once
// When a touching tool fills a fill event.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

/// collisionStart: once each time a tool's contact begins; collisionStay: on every contact notification.
enum class FillTriggerType : std::int32_t { collisionStart = 0, collisionStay = 1 };
std::span<const engine::EnumEntry> EnumNames(FillTriggerType);

}  // namespace game
