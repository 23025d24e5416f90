/*
 * Maps one scene's layout to named fields, the items as one ordered list.
 */
#include "game/data/UserDecoInfo.h"

#include "engine/data/Fields.h"

namespace game {

void UserDecoInfo::Reflect(engine::Fields<UserDecoInfo>& f) {
    f("decoIndex", &UserDecoInfo::decoIndex);
    f("itemList", &UserDecoInfo::itemList);
}

}  // namespace game
