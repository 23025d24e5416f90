/*
 * Carries items and sets off fills through trigger contacts. Touching a TouchToAttach takes the
 * free slot, hands the item a link to this tool and parents it here; Dettach frees the slot again.
 * Enter and stay both look for a TouchToFill, but each calls Fill only for its own trigger type.
 */
#include "game/stage/ToolTouch.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToFill.h"
#include "game/stage/EffectCopy.h"

namespace game {
using namespace engine;

void ToolTouch::Reflect(Fields<ToolTouch>& f) { f("successEffect", &ToolTouch::successEffect); }

void ToolTouch::Awake() {
    Tool::Awake();
    gameObject()->layer = Settings::LayerIndex("Trigger");
    // The copy is made once here and replayed by every delivery, so without a template Dettach
    // only frees the slot.
    if (successEffect) effectCreate = CreateEffectCopy(successEffect.get(), transform()->position());
    ConnectTouchMove([](Vector3) {}, [](Vector3) {});
}

void ToolTouch::Dettach(GameObject* item) {
    attachItem = nullptr;
    if (effectCreate && item) PlayEffectCopy(effectCreate.get(), item->transform()->position());
}

void ToolTouch::OnTriggerEnter2D(Collider2D* other) {
    if (finish || !other) return;
    GameObject* touched = other->gameObject();
    // One item at a time: a carried item, or a fill touched since the last delivery, blocks pick-ups.
    if (!attachItem) {
        if (auto* attach = touched->GetComponent<TouchToAttach>()) {
            attachItem = touched;
            attach->SetToolGlue(this);
            touched->transform()->SetParent(transform(), true);
        }
    }
    if (auto* fill = touched->GetComponent<TouchToFill>()) {
        // A fill takes the slot even when its trigger type does not match, and even over an item
        // already held.
        attachItem = touched;
        if (fill->triggerType == FillTriggerType::collisionStart) fill->Fill();
    }
}

void ToolTouch::OnTriggerStay2D(Collider2D* other) {
    if (finish || !other) return;
    GameObject* touched = other->gameObject();
    if (auto* fill = touched->GetComponent<TouchToFill>()) {
        // Set again on every stay contact, so a slot freed by Dettach is taken once more while the
        // tool still touches a fill.
        attachItem = touched;
        if (fill->triggerType == FillTriggerType::collisionStay) fill->Fill();
    }
}

}  // namespace game
