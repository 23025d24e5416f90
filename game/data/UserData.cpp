/*
 * Binds the main record's three lists to the names they are stored under.
 */
#include "game/data/UserData.h"

#include "engine/data/Fields.h"

namespace game {

void UserData::Reflect(engine::Fields<UserData>& f) {
    f("goldList", &UserData::goldList);
    f("decoList", &UserData::decoList);
    f("decoBuyList", &UserData::decoBuyList);
}

}  // namespace game
