/*
 * Maps a placed item to named fields, position and rotation each nested as a SavedVector3.
 */
#include "game/data/UserDecoItemInfo.h"

#include "engine/data/Fields.h"

namespace game {

void UserDecoItemInfo::Reflect(engine::Fields<UserDecoItemInfo>& f) {
    f("category", &UserDecoItemInfo::category);
    f("itemIndex", &UserDecoItemInfo::itemIndex);
    f("pos", &UserDecoItemInfo::pos);
    f("rot", &UserDecoItemInfo::rot);
}

}  // namespace game
