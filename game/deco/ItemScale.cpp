/*
 * Scales an item from the size captured in Start, so successive calls replace each other.
 */
#include "game/deco/ItemScale.h"

#include "engine/core/Transform.h"

namespace game {

void ItemScale::Start() { initScale = transform()->localScale(); }

void ItemScale::SetScale(float scale) { transform()->SetLocalScale(initScale * scale); }

}  // namespace game
