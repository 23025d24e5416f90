/*
 * Turns trigger contacts of a dragged tool into calls on the touched object's TouchToAnim. The
 * trigger type picks one path: a single StartAnim as contact begins, or repeated PlayAnim calls
 * while it lasts. Contacts with other objects, or with anything but the target when one is set, do
 * nothing.
 */
#include "game/stage/ToolAnim.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/events/TouchToAnim.h"

namespace game {
using namespace engine;

void ToolAnim::Reflect(Fields<ToolAnim>& f) {
    f("hide", &ToolAnim::hide);
    f("target", &ToolAnim::target);
    f("triggerType", &ToolAnim::triggerType);
    f("playTime", &ToolAnim::playTime);
    f("skipTime", &ToolAnim::skipTime);
}

void ToolAnim::Awake() {
    Tool::Awake();
    gameObject()->layer = Settings::LayerIndex("Trigger");
    // Dragging is all this tool needs from the touch relay, so both press callbacks are empty.
    ConnectTouchMove([](Vector3) {}, [](Vector3) {});
}

void ToolAnim::OnTriggerEnter2D(Collider2D* other) {
    if (finish || triggerType != AnimTriggerType::collisionStart || !other) return;
    auto* anim = other->GetComponent<TouchToAnim>();
    if (!anim) return;
    if (target && other->gameObject() != target.get()) return;
    anim->StartAnim();
    if (hide) gameObject()->SetActive(false);
}

void ToolAnim::OnTriggerStay2D(Collider2D* other) {
    // The finish flag is not looked at here: a held segment play may still complete after the finish.
    if (triggerType != AnimTriggerType::collisionStay || !other) return;
    auto* anim = other->GetComponent<TouchToAnim>();
    if (!anim) return;
    if (target && other->gameObject() != target.get()) return;
    // Hiding waits until PlayAnim returns true; until then the tool stays active and further
    // contacts keep calling it.
    if (anim->PlayAnim(playTime, skipTime) && hide) gameObject()->SetActive(false);
}

}  // namespace game
