/*
 * Builds an input chain on its own object and listens to it at the first place. Events arrive
 * through the lambda registered in Start, are sorted by kind in TouchEventListener, and end in the
 * stored callbacks. The handlers return false, so listeners further down the chain still hear the
 * event.
 */
#include "game/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/input/InputManagerBase.h"

namespace game {
using namespace engine;

namespace {
// Every touch is the first player's.
constexpr int kOnePlayer = -1;
}  // namespace

void InputManager::Reflect(Fields<InputManager>& f) { f("input", &InputManager::input); }

void InputManager::Start() {
    input = gameObject()->AddComponent<InputManagerBase>();
    // Set right after adding, because the chain's own Start copies the value to its touch core
    // once.
    input->divideMode = kOnePlayer;
    // The chain can outlive this manager; the reference then tests false and the event passes on
    // unconsumed.
    Ref<InputManager> self(this);
    m_listener =
        InputListener([self](const InputInfo& info) { return self && self->TouchEventListener(info); });
    input->AddEventListener(m_listener, InputOrder::game1);
}

void InputManager::SetCallback(Callback1<Vector2> touchDown, Callback1<Vector2> touchUp,
                               Callback1<Vector2> touchMove) {
    // The parameters hide the members of the same name, so this-> is what reaches the members.
    this->touchDown = std::move(touchDown);
    this->touchUp = std::move(touchUp);
    this->touchMove = std::move(touchMove);
}

bool InputManager::TouchEventListener(const InputInfo& info) {
    // A disabled manager lets the event through to later listeners instead of blocking it.
    if (!enabled()) return false;
    Vector2 pos = InputInfo::AsVector2(info.param1);
    switch (info.inputEvent) {
        case InputEvent::eTouch1Down:
            return OnTouch1Down(pos);
        case InputEvent::eTouch1Up:
            return OnTouch1Up(pos);
        case InputEvent::eTouch1Move:
            return OnTouch1Move(pos);
        case InputEvent::eTouch2Down:
            return OnTouch2Down(pos);
        case InputEvent::eTouch2Up:
            return OnTouch2Up(pos);
        case InputEvent::eTouch2Move:
            return OnTouch2Move(pos);
        default:
            return false;
    }
}

// Virtual: an override that returns true consumes the event.
bool InputManager::OnTouch1Down(Vector2 pos) {
    if (touchDown) touchDown(pos);
    return false;
}

bool InputManager::OnTouch1Up(Vector2 pos) {
    if (touchUp) touchUp(pos);
    return false;
}

bool InputManager::OnTouch1Move(Vector2 pos) {
    if (touchMove) touchMove(pos);
    return false;
}

bool InputManager::OnTouch2Down(Vector2) { return false; }

bool InputManager::OnTouch2Up(Vector2) { return false; }

bool InputManager::OnTouch2Move(Vector2) { return false; }

}  // namespace game
