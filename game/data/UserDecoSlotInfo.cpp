/*
 * Maps a bought item to the two numbers by which purchases are looked up.
 */
#include "game/data/UserDecoSlotInfo.h"

#include "engine/data/Fields.h"

namespace game {

void UserDecoSlotInfo::Reflect(engine::Fields<UserDecoSlotInfo>& f) {
    f("category", &UserDecoSlotInfo::category);
    f("itemIndex", &UserDecoSlotInfo::itemIndex);
}

}  // namespace game
