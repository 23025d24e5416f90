/*
 * Maps one scene's purchases to the field names their stored form relies on.
 */
#include "game/data/UserDecoBuyInfo.h"

#include "engine/data/Fields.h"

namespace game {

void UserDecoBuyInfo::Reflect(engine::Fields<UserDecoBuyInfo>& f) {
    f("decoIndex", &UserDecoBuyInfo::decoIndex);
    f("itemList", &UserDecoBuyInfo::itemList);
}

}  // namespace game
