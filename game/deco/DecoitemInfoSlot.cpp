/*
 * Lists the authored fields of a slot; decoList stays out because it is derived from itemBase.
 */
#include "game/deco/DecoitemInfoSlot.h"

#include "engine/data/Fields.h"

namespace game {

void DecoitemInfoSlot::Reflect(engine::Fields<DecoitemInfoSlot>& f) {
    f("itemBase", &DecoitemInfoSlot::itemBase);
    f("pos", &DecoitemInfoSlot::pos);
}

}  // namespace game
