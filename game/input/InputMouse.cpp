/*
 * Turns one frame of mouse state into chain events, in a fixed order: left button, right button,
 * movement, wheel. The steps share mousePosition, the point from which each movement is measured.
 */
#include "game/input/InputMouse.h"

#include "engine/data/Fields.h"
#include "engine/system/Input.h"

namespace game {
using namespace engine;

namespace {
// The wheel's axis reads in steps; a step of 0.5 zooms by 0.1.
constexpr float kZoomPerWheel = 0.2f;
}  // namespace

void InputMouse::Reflect(Fields<InputMouse>& f) { f("mousePosition", &InputMouse::mousePosition); }

void InputMouse::Update() {
    Vector3 mouse = Input::mousePosition();
    Vector2 pos{mouse.x, mouse.y};
    if (Input::GetMouseButtonDown(0)) {
        buttonDown[0] = true;
        Send(InputEvent::eTouch1Down, pos, pos - mousePosition);
        // Recording the point here keeps the same movement from being sent again below: a press at
        // (110, 50) after (100, 50) reports (10, 0) with the down event and no move.
        mousePosition = pos;
    }
    if (Input::GetMouseButtonUp(0)) {
        buttonDown[0] = false;
        Send(InputEvent::eTouch1Up, pos, pos - mousePosition);
        mousePosition = pos;
    }
    if (Input::GetMouseButtonDown(1)) {
        buttonDown[1] = true;
        Send(InputEvent::eTouch2Down, pos);
        mousePosition = pos;
    }
    if (Input::GetMouseButtonUp(1)) {
        buttonDown[1] = false;
        Send(InputEvent::eTouch2Up, pos);
        mousePosition = pos;
    }
    if (pos != mousePosition) {
        // With both buttons held, one movement is reported for both players.
        if (buttonDown[0]) Send(InputEvent::eTouch1Move, pos, pos - mousePosition);
        if (buttonDown[1]) Send(InputEvent::eTouch2Move, pos, pos - mousePosition);
    }
    mousePosition = pos;
    float zoom = Input::mouseScrollDelta().y * kZoomPerWheel;
    if (zoom != 0) Send(InputEvent::eTouchZoom, zoom);
}

}  // namespace game
