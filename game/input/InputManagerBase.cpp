/*
 * Picks a mouse or touch core for the platform and passes its events down an ordered chain of
 * listeners. The core calls OnInput, which checks the mute flag, and BroadcastInput then walks the
 * map from the lowest order until a listener returns true. Listeners may be registered before the
 * core exists, since the two meet only when an event arrives.
 */
#include "game/input/InputManagerBase.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/system/Application.h"
#include "game/input/InputMouse.h"
#include "game/input/InputTouch2Player.h"

namespace game {
using namespace engine;

namespace {
bool IsDesktop() {
    switch (Application::platform()) {
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer:
            return true;
        default:
            return false;
    }
}
}  // namespace

void InputManagerBase::Reflect(Fields<InputManagerBase>& f) {
    f("divideMode", &InputManagerBase::divideMode);
    f("enable", &InputManagerBase::enable);
}

void InputManagerBase::Awake() { touchEventListenerDictionary.clear(); }

void InputManagerBase::Start() {
    if (IsDesktop()) {
        inputCore = gameObject()->AddComponent<InputMouse>();
    } else {
        auto* touch = gameObject()->AddComponent<InputTouch2Player>();
        // Copied once: changing the manager's divideMode after this does not reach the core.
        touch->divideMode = divideMode;
        inputCore = touch;
    }
    // The core lives on this object; the guard covers a manager removed on its own.
    Ref<InputManagerBase> self(this);
    inputCore->Initialize(this, [self](InputInfo info) {
        if (self) self->OnInput(info);
    });
}

void InputManagerBase::AddEventListener(InputListener listener, InputOrder order) {
    // try_emplace leaves an occupied order alone: a second listener under game1 is ignored until
    // the first is removed.
    touchEventListenerDictionary.try_emplace(order, std::move(listener));
}

void InputManagerBase::RemoveEventListener(const InputListener& listener) {
    for (auto it = touchEventListenerDictionary.begin(); it != touchEventListenerDictionary.end(); ++it) {
        if (it->second == listener) {
            // Erasing invalidates the iterator, so the loop must end here.
            touchEventListenerDictionary.erase(it);
            return;
        }
    }
}

void InputManagerBase::RemoveEventListener(InputOrder order) { touchEventListenerDictionary.erase(order); }

void InputManagerBase::Reset() { touchEventListenerDictionary.clear(); }

void InputManagerBase::SetEnable(bool value) { enable = value; }

void InputManagerBase::OnInput(const InputInfo& info) {
    // Tested once per event: a listener that mutes the chain does not stop the broadcast already
    // running.
    if (enable) BroadcastInput(info);
}

void InputManagerBase::BroadcastInput(const InputInfo& info) {
    // A listener may add or remove listeners while it runs: walk a copy.
    std::vector<InputListener> chain;
    // The copies share their functions, so a listener removed during the walk is still called for
    // this event, and one added waits for the next.
    for (auto& [order, listener] : touchEventListenerDictionary) chain.push_back(listener);
    for (const InputListener& listener : chain) {
        if (listener(info)) return;
    }
}

}  // namespace game
