#pragma once
// One placed decoration item of a saved layout.
#include "engine/data/FieldsFwd.h"
#include "game/data/SavedVector3.h"

namespace game {

struct UserDecoItemInfo {
    /// Item category.
    int category = 0;
    /// Item within the category.
    int itemIndex = 0;
    /// Local position of the placed item.
    SavedVector3 pos;
    /// Local rotation of the placed item, angles in degrees about x, y, z.
    SavedVector3 rot;

    static void Reflect(engine::Fields<UserDecoItemInfo>& f);
};

}  // namespace game
