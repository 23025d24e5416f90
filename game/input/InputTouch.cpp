/*
 * Turns one finger into down, move and up events and two fingers into a zoom. The slots keep each
 * finger's last position, and index tells which slot belongs to touch 0. It flips when touch 0
 * changes to another finger, so movement is measured against the same finger's past. Frames with
 * no touch or more than two send nothing.
 */
#include "game/input/InputTouch.h"

#include "engine/data/Fields.h"
#include "engine/system/Input.h"

namespace game {
using namespace engine;

namespace {
// Pixels of spread per unit of zoom: 1000.
constexpr float kZoomPerPixel = 0.001f;
}  // namespace

void InputTouch::Reflect(Fields<InputTouch>& f) { f("index", &InputTouch::index); }

void InputTouch::Start() { index = 0; }

void InputTouch::Update() {
    int count = Input::touchCount();
    if (count == 1) SingleTouch();
    if (count == 2) TwoTouches();
}

void InputTouch::SingleTouch() {
    Touch touch = Input::GetTouch(0);
    Vector2 pos = touch.position;
    switch (touch.phase) {
        case TouchPhase::Began:
            Send(InputEvent::eTouch1Down, pos);
            break;
        case TouchPhase::Moved:
            Send(InputEvent::eTouch1Move, pos, pos - Slot(index));
            break;
        case TouchPhase::Ended:
            Send(InputEvent::eTouch1Up, pos);
            break;
        default:
            return;
    }
    Slot(index) = pos;
}

void InputTouch::TwoTouches() {
    Touch touch0 = Input::GetTouch(0);
    Touch touch1 = Input::GetTouch(1);
    if (touch0.phase == TouchPhase::Ended) {
        // The remaining finger becomes touch 0 once it is alone; its position is in the other
        // slot, so its next move does not jump by the gap between the fingers.
        index = 1 - index;
        return;
    }
    if (touch0.phase == TouchPhase::Began) {
        // The new finger takes the other slot, and the one already down, now touch 1, keeps its
        // own.
        index = 1 - index;
        Slot(index) = touch0.position;
        Slot(1 - index) = touch1.position;
        return;
    }
    switch (touch1.phase) {
        case TouchPhase::Began:
            Slot(index) = touch0.position;
            Slot(1 - index) = touch1.position;
            Send(InputEvent::eTouch2Down, touch1.position);
            break;
        case TouchPhase::Moved:
        // A resting second finger counts too, since the first may be moving.
        case TouchPhase::Stationary: {
            float now = Vector2::Distance(touch0.position, touch1.position);
            float before = Vector2::Distance(position[0], position[1]);
            // A spread growing from 300 to 400 pixels sends 0.1; a pinch sends a negative amount.
            Send(InputEvent::eTouchZoom, (now - before) * kZoomPerPixel);
            Slot(index) = touch0.position;
            Slot(1 - index) = touch1.position;
            break;
        }
        default:
            break;  // ended or cancelled: nothing
    }
}

}  // namespace game
