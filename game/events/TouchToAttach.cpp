/*
 * Watches an object glued to a tool until it comes near target, then frees it and clears the
 * event. SetToolGlue stores the tool and starts the watch; Update then calls CheckToPoint each
 * frame until the distance falls below destroyDistance. Start must have run before that, as it
 * records the parent the object returns to.
 */
#include "game/events/TouchToAttach.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/ToolTouch.h"

namespace game {
using namespace engine;

void TouchToAttach::Reflect(Fields<TouchToAttach>& f) {
    f("target", &TouchToAttach::target);
    f("destroyDistance", &TouchToAttach::destroyDistance);
    f("finishHide", &TouchToAttach::finishHide);
}

void TouchToAttach::Start() {
    initTr = transform()->parent();
    gameObject()->layer = Settings::LayerIndex("Target");
}

void TouchToAttach::Update() {
    if (attachStart) CheckToPoint();
}

void TouchToAttach::SetToolGlue(ToolTouch* toolTouch) {
    attachStart = true;
    tool = toolTouch;
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
}

void TouchToAttach::CheckToPoint() {
    if (!target) return;
    Vector3 d = target->transform()->position() - transform()->position();
    // Depth does not count: an offset of (3, 4, 50) measures 5.
    d.z = 0;
    if (!(d.magnitude() < destroyDistance)) return;
    attachStart = false;
    // The tool lets go first, so the parent restored next is the one that stays.
    if (tool) tool->Dettach(gameObject());
    transform()->SetParent(initTr.get(), true);
    if (finishHide) gameObject()->SetActive(false);
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(false);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    InvokeClear();
}

}  // namespace game
