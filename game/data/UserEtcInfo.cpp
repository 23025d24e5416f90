/*
 * Maps the login counters and the sound state to the names in their JSON.
 */
#include "game/data/UserEtcInfo.h"

#include "engine/data/Fields.h"

namespace game {

void UserEtcInfo::Reflect(engine::Fields<UserEtcInfo>& f) {
    f("loginDay", &UserEtcInfo::loginDay);
    f("lastLoginDay", &UserEtcInfo::lastLoginDay);
    f("audioState", &UserEtcInfo::audioState);
}

}  // namespace game
