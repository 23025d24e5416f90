#pragma once
// The producer of the input chain's events: each kind polls the platform's pointer state once a frame and
// reports what it saw to its manager's OnInput.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/input/InputInfo.h"

namespace game {

class InputManagerBase;

class InputCore : public engine::Behaviour {
  public:
    /// The manager that created this core.
    engine::Ref<InputManagerBase> inputManager;
    /// Where the core reports its events.
    Callback1<InputInfo> OnInput;

    /// Stores the manager and the callback the events go to.
    virtual void Initialize(InputManagerBase* inputManagerBase, Callback1<InputInfo> onInputDeligate);

    static void Reflect(engine::Fields<InputCore>& f);

  protected:
    /// Reports one event, when there is somewhere to report it.
    void Send(InputEvent inputEvent, InputParam param1 = {}, InputParam param2 = {});
};

}  // namespace game
