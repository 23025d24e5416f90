#pragma once
// One slot of a decoration category: the holder of its item templates and, for a fixed place, its anchor.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

struct DecoitemInfoSlot {
    /// Holder whose children are the item templates of this slot, child k being item k.
    engine::Ref<engine::GameObject> itemBase;
    /// Anchor the item is attached at; none for a free slot.
    engine::Ref<engine::GameObject> pos;
    /// The templates, filled from itemBase when the container is prepared.
    std::vector<engine::Ref<engine::GameObject>> decoList;

    static void Reflect(engine::Fields<DecoitemInfoSlot>& f);
};

}  // namespace game
