/*
 * Names the vector's three components as the fields of its saved record.
 */
#include "game/data/SavedVector3.h"

#include "engine/data/Fields.h"

namespace game {

void SavedVector3::Reflect(engine::Fields<SavedVector3>& f) {
    f("x", &SavedVector3::x);
    f("y", &SavedVector3::y);
    f("z", &SavedVector3::z);
}

}  // namespace game
