#pragma once
// The saved layout of one decoration scene.
#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/data/UserDecoItemInfo.h"

namespace game {

struct UserDecoInfo {
    /// The decoration scene's name (the price table's DecoName).
    std::string decoIndex;
    /// The placed items, in placing order.
    std::vector<UserDecoItemInfo> itemList;

    static void Reflect(engine::Fields<UserDecoInfo>& f);
};

}  // namespace game
