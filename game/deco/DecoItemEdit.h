#pragma once
// One placed part of a decoration item: the copy and the anchor it hangs at.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct DecoItemEdit {
    /// The placed copy.
    engine::Ref<engine::GameObject> item;
    /// The slot's anchor, or none for a free item.
    engine::Ref<engine::GameObject> targetPos;
};

}  // namespace game
