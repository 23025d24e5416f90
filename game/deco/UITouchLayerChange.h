#pragma once
// Brings a touched free item in front of its siblings and to the end of its container's save order.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class DecoItems;

class UITouchLayerChange : public engine::Behaviour {
  public:
    /// The container that placed the item.
    engine::Ref<DecoItems> items;

    /// Drawn last among its siblings and saved last.
    void ChangeLayer();
    void SetDecoItem(DecoItems* decoItems);
};

}  // namespace game
