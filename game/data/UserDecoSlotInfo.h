#pragma once
// One bought decoration item.

#include "engine/data/FieldsFwd.h"

namespace game {

struct UserDecoSlotInfo {
    /// Item category.
    int category = 0;
    /// Item within the category.
    int itemIndex = 0;

    static void Reflect(engine::Fields<UserDecoSlotInfo>& f);
};

}  // namespace game
