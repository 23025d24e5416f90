#pragma once
// A placed decoration item while it is edited: its saved record, its placed parts (one per slot, the first
// the main part) and the places it occupies.
#include <vector>

#include "game/data/UserDecoItemInfo.h"
#include "game/deco/DecoItemEdit.h"

namespace game {

struct UserDecoItemInfoEdit {
    UserDecoItemInfo info;
    std::vector<DecoItemEdit> deco;
    int channel = 0;
};

}  // namespace game
