/*
 * Holds the link from a polling core to its manager: Initialize stores the callback, and Send
 * packs each event into one InputInfo for it.
 */
#include "game/input/InputCore.h"

#include "engine/data/Fields.h"
#include "game/input/InputManagerBase.h"

namespace game {
using namespace engine;

void InputCore::Reflect(Fields<InputCore>& f) { f("inputManager", &InputCore::inputManager); }

void InputCore::Initialize(InputManagerBase* inputManagerBase, Callback1<InputInfo> onInputDeligate) {
    inputManager = inputManagerBase;
    OnInput = std::move(onInputDeligate);
}

// Events sent before Initialize are dropped.
void InputCore::Send(InputEvent inputEvent, InputParam param1, InputParam param2) {
    if (OnInput) OnInput(InputInfo{inputEvent, param1, param2});
}

}  // namespace game
