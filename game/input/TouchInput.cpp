/*
 * Relays the pointer events of the object's BaseTouchMove to callbacks chosen by a holder. Awake
 * registers the relays once, and SetCallback only swaps the targets behind them, so it works
 * before or after Awake.
 */
#include "game/input/TouchInput.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/input/BaseTouchMove.h"

namespace game {
using namespace engine;

void TouchInput::Reflect(Fields<TouchInput>& f) { f("touchMove", &TouchInput::touchMove); }

void TouchInput::Awake() {
    BaseTouchMove* move = GetComponent<BaseTouchMove>();
    if (!move) move = gameObject()->AddComponent<BaseTouchMove>();
    touchMove = move;
    move->SetCallback(
        this, [this](Vector3 pos) { OnTouchDown(pos); }, [this](Vector3 delta) { OnTouchDrag(delta); },
        [this](Vector3 pos) { OnTouchUp(pos); });
}

void TouchInput::SetCallback(Callback1<Vector3> down, Callback1<Vector3> drag, Callback1<Vector3> up) {
    touchDownCallback = std::move(down);
    touchDragCallback = std::move(drag);
    touchUpCallback = std::move(up);
}

void TouchInput::OnTouchDown(Vector3 pos) {
    // The enabled flag and the callback are tested at each event, so disabling mutes the input
    // without unregistering it, and an event with no callback set is dropped.
    if (enabled() && touchDownCallback) touchDownCallback(pos);
}

void TouchInput::OnTouchDrag(Vector3 delta) {
    if (enabled() && touchDragCallback) touchDragCallback(delta);
}

// Pointer up is not passed on.
void TouchInput::OnTouchUp(Vector3) {}

}  // namespace game
