#pragma once
// A saved amount kept masked: the stored record shows value and mask, never the amount (value + randValue).

#include "engine/data/FieldsFwd.h"

namespace game {

struct UserDataInt {
    /// The amount minus the mask.
    int value = 0;
    /// The mask: drawn once (100 to 9999) when the entry is made, never changed.
    int randValue = 0;

    static void Reflect(engine::Fields<UserDataInt>& f);
};

}  // namespace game
