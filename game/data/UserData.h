#pragma once
// The main saved record: gold, decoration layouts and bought items; stored encrypted.
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/data/UserDataInt.h"
#include "game/data/UserDecoBuyInfo.h"
#include "game/data/UserDecoInfo.h"

namespace game {

struct UserData {
    /// The gold amount: one entry after loading; only the first is used.
    std::vector<UserDataInt> goldList;
    /// The saved layout of each decoration scene, at most one per scene name.
    std::vector<UserDecoInfo> decoList;
    /// The bought items, at most one entry per scene name.
    std::vector<UserDecoBuyInfo> decoBuyList;

    static void Reflect(engine::Fields<UserData>& f);
};

}  // namespace game
