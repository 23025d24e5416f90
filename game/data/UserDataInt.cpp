/*
 * Stores the masked value and its mask, not their sum.
 */
#include "game/data/UserDataInt.h"

#include "engine/data/Fields.h"

namespace game {

void UserDataInt::Reflect(engine::Fields<UserDataInt>& f) {
    f("value", &UserDataInt::value);
    f("randValue", &UserDataInt::randValue);
}

}  // namespace game
