/*
 * Polls the first two touches every frame, works out from each touch's current position whose it
 * is, and sends that player's down, move or up event. Start has to place the bound before Update
 * compares against it, and the last position kept for each touch index is what gives a move its
 * distance.
 */
#include "game/input/InputTouch2Player.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/system/Input.h"
#include "engine/system/Screen.h"

namespace game {
using namespace engine;

void InputTouch2Player::Reflect(Fields<InputTouch2Player>& f) {
    f("divideMode", &InputTouch2Player::divideMode);
    f("bound", &InputTouch2Player::bound);
}

void InputTouch2Player::Start() {
    // Replaces a loaded bound in modes 0 and 1: a screen 1920 wide splits at 960. The size is read
    // once, at the start.
    if (divideMode == 1) bound = static_cast<float>(Screen::width()) * 0.5f;
    if (divideMode == 0) bound = static_cast<float>(Screen::height()) * 0.5f;
}

bool InputTouch2Player::IsFirstPlayer(Vector2 pos) const {
    // A touch exactly on the bound belongs to the second player.
    if (divideMode == 1) return pos.x < bound;
    if (divideMode == 0) return pos.y < bound;
    return true;
}

void InputTouch2Player::Update() {
    // Only two positions are kept: fingers beyond the second are ignored.
    int count = std::min(Input::touchCount(), 2);
    for (int i = 0; i < count; ++i) {
        Touch touch = Input::GetTouch(i);
        Vector2 pos = touch.position;
        bool first = IsFirstPlayer(pos);
        auto& last = position[static_cast<size_t>(i)];
        switch (touch.phase) {
            case TouchPhase::Began:
                Send(first ? InputEvent::eTouch1Down : InputEvent::eTouch2Down, pos);
                break;
            case TouchPhase::Moved:
                Send(first ? InputEvent::eTouch1Move : InputEvent::eTouch2Move, pos, pos - last);
                break;
            case TouchPhase::Ended:
                Send(first ? InputEvent::eTouch1Up : InputEvent::eTouch2Up, pos);
                break;
            default:
                continue;  // still or cancelled: no event
        }
        // Stored after the send, because a move subtracts the old value. The continue above skips
        // this, so a still finger keeps its last position.
        last = pos;
    }
}

}  // namespace game
