/*
 * Moves the touched object last among its siblings, then lets the container, if one is set, update
 * its order.
 */
#include "game/deco/UITouchLayerChange.h"

#include "engine/core/Transform.h"
#include "game/deco/DecoItems.h"

namespace game {

void UITouchLayerChange::ChangeLayer() {
    transform()->SetAsLastSibling();
    if (items) items->UpdateOrder(gameObject());
}

void UITouchLayerChange::SetDecoItem(DecoItems* decoItems) { items = decoItems; }

}  // namespace game
