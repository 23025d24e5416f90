#pragma once
// The bought items of one decoration scene.
#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/data/UserDecoSlotInfo.h"

namespace game {

struct UserDecoBuyInfo {
    /// The decoration scene's name.
    std::string decoIndex;
    /// The bought items.
    std::vector<UserDecoSlotInfo> itemList;

    static void Reflect(engine::Fields<UserDecoBuyInfo>& f);
};

}  // namespace game
