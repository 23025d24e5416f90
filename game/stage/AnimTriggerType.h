#pragma once
// When an animation tool acts on an animation event: as the contact begins, or on every notification
// while it lasts.
#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace game {

enum class AnimTriggerType : std::int32_t { collisionStart = 0, collisionStay = 1 };
/// The names scene files use.
std::span<const engine::EnumEntry> EnumNames(AnimTriggerType);

}  // namespace game
