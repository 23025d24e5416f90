/*
 * Turns the press, drag and release events of a BaseTouchMove on the same object into callbacks to
 * the owner and a drop check. Awake wires the events, a press notes the position to return to, and
 * a release either accepts the new place or puts the item back. lastPos and m_dropped carry the
 * result of one drag over to the next.
 */
#include "game/deco/TouchToMove.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/system/Settings.h"
#include "game/deco/UITouchLayerChange.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/PressLift.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

void TouchToMove::Reflect(Fields<TouchToMove>& f) {
    f("moveCheckArea", &TouchToMove::moveCheckArea);
    f("moveEnable", &TouchToMove::moveEnable);
}

void TouchToMove::Awake() {
    touchMove = GetComponent<BaseTouchMove>();
    // A component already on the object is reused, so that two of them do not answer the same
    // touch.
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    touchMove->SetCallback(
        this, [this](Vector3 pos) { OnPointerDown(pos); }, [this](Vector3 move) { OnDrag(move); },
        [this](Vector3 pos) { OnPointerUp(pos); });
    touchMove->SetUseMove();
    PressLift::For(*gameObject());
}

void TouchToMove::Start() { gameObject()->layer = Settings::LayerIndex("Trigger"); }

void TouchToMove::SetCallback(Callback1<TouchToMove*> down, Callback1<TouchToMove*> drag,
                              Callback1<TouchToMove*> up) {
    touchDownCallback = std::move(down);
    touchDragCallback = std::move(drag);
    touchUpCallback = std::move(up);
}

void TouchToMove::SetMoveEnable(bool enable) { moveEnable = enable; }

void TouchToMove::OnPointerDown(Vector3) {
    // Until a drop has been accepted, a drop outside the area goes back to where the item was picked up.
    if (!m_dropped) lastPos = transform()->position();
    if (auto* layer = GetComponent<UITouchLayerChange>()) layer->ChangeLayer();
}

void TouchToMove::OnDrag(Vector3) {
    if (enabled() && moveEnable && touchDragCallback) touchDragCallback(this);
}

// The up callback runs before the drop check because it may remove the item.
void TouchToMove::OnPointerUp(Vector3 pos) {
    if (touchUpCallback) touchUpCallback(this);
    // Thrown away by the callback.
    if (!gameObject()->activeInHierarchy() || !moveCheckArea) return;
    Camera* camera = GameSetting::IsInstance() ? GameSetting::instance()->GetCamera() : nullptr;
    if (!camera) camera = Camera::main();
    if (!camera) return;
    // The point under the finger is tested, not the item's own position.
    const Vector3 world = camera->ScreenToWorldPoint({pos.x, pos.y, 0});
    for (Collider2D* hit : Physics2D::OverlapPointAll({world.x, world.y})) {
        GameObject* owner = hit->gameObject();
        // A collider on a descendant of the area counts as the area too.
        if (owner == moveCheckArea.get() || owner->transform()->IsChildOf(moveCheckArea->transform())) {
            lastPos = transform()->position();
            m_dropped = true;
            return;
        }
    }
    // No hit belonged to the area. An item accepted at x = 4 and then let go outside at x = 9
    // returns to 4, wherever it was first picked up.
    transform()->SetPosition(lastPos);
}

}  // namespace game
