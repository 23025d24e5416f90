#pragma once
// The base of every interaction event: it reports its completion once through the clear callback that its
// step sets. The step keeps it disabled until the step starts; handlers that must ignore input test
// enabled().
#include "engine/core/Behaviour.h"
#include "game/foundation/Callback.h"

namespace game {

class EventBase : public engine::Behaviour {
  public:
    /// Set by the owning step; invoked with the event when it is complete.
    Callback1<EventBase*> clearCallback;

    void SetClearCallback(Callback1<EventBase*> finish) { clearCallback = std::move(finish); }

  protected:
    /// Invokes the clear callback with this event when one is set.
    void InvokeClear() {
        if (clearCallback) clearCallback(this);
    }
};

}  // namespace game
