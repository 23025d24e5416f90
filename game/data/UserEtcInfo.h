#pragma once
// The saved counters and settings, stored as plain JSON.

#include "engine/data/FieldsFwd.h"

namespace game {

struct UserEtcInfo {
    /// Login days counted in the current reward cycle; 1 on its first day.
    int loginDay = 0;
    /// The day number of the last counted login.
    int lastLoginDay = 0;
    /// 0: sound on; 1: sound muted.
    int audioState = 0;

    static void Reflect(engine::Fields<UserEtcInfo>& f);
};

}  // namespace game
