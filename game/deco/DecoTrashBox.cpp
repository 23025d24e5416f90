/*
 * Removes decoration items that reach the box, by two paths that both end in the game's
 * RemoveDecoItem: a distance check on an ItemScale handed in by a caller, and a trigger contact
 * with an object carrying TouchToMove. Both put the box back to initScale before removing, so it
 * does not stay enlarged.
 */
#include "game/deco/DecoTrashBox.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/deco/DecoGame.h"
#include "game/deco/ItemScale.h"
#include "game/deco/TouchToMove.h"

namespace game {
using namespace engine;

void DecoTrashBox::Reflect(Fields<DecoTrashBox>& f) {
    f("distance", &DecoTrashBox::distance);
    f("scaleValue", &DecoTrashBox::scaleValue);
}

void DecoTrashBox::Start() {
    gameObject()->layer = Settings::LayerIndex("Target");
    initScale = transform()->localScale();
}

void DecoTrashBox::SetDecoGame(DecoGame* decoGame) { game = decoGame; }

void DecoTrashBox::CheckItem(ItemScale* item, bool destroy) {
    if (!enabled() || !item) return;
    const Vector3 a = item->transform()->position();
    const Vector3 b = transform()->position();
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Squared lengths avoid a root: with distance 2, an offset of (1, 1.5) gives 3.25 < 4 and
    // counts as over the box.
    if (dx * dx + dy * dy < distance * distance) {
        if (destroy) {
            transform()->SetLocalScale(initScale);
            if (game) game->RemoveDecoItem(item->gameObject());
        } else {
            // Scaled from initScale, not from the current scale, so repeated calls during one drag
            // do not compound.
            transform()->SetLocalScale(initScale * scaleValue);
        }
    } else {
        transform()->SetLocalScale(initScale);
    }
}

void DecoTrashBox::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !game) return;
    GameObject* go = other->gameObject();
    if (!go->GetComponent<TouchToMove>()) return;
    transform()->SetLocalScale(initScale);
    game->RemoveDecoItem(go);
}

}  // namespace game
