#pragma once
// The screen-level input chain: owns the core that polls the pointer, and hands each of its events to the
// listeners in ascending order until one consumes it.
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/input/InputInfo.h"
#include "game/input/InputListener.h"
#include "game/input/InputOrder.h"

namespace game {

class InputCore;

class InputManagerBase : public engine::Behaviour {
  public:
    /// The core this manager created before its first frame.
    engine::Ref<InputCore> inputCore;
    /// One listener per order, walked in ascending order.
    std::map<InputOrder, InputListener> touchEventListenerDictionary;
    /// How touches are split between two players (copied to a touch core).
    int divideMode = 0;
    /// False mutes the whole chain without unregistering anything.
    bool enable = true;

    /// Adds `listener` under `order` unless that order has one already (the first registration stays).
    void AddEventListener(InputListener listener, InputOrder order);
    /// Removes the first entry, in order, whose listener is `listener`.
    void RemoveEventListener(const InputListener& listener);
    /// Removes the listener under `order`, if there is one.
    void RemoveEventListener(InputOrder order);
    /// Removes every listener.
    void Reset();
    /// Sets `enable`.
    void SetEnable(bool value);
    /// Broadcasts `info` while enabled; drops it otherwise.
    void OnInput(const InputInfo& info);
    /// Calls the listeners in ascending order, stopping after the first that returns true.
    void BroadcastInput(const InputInfo& info);

    static void Reflect(engine::Fields<InputManagerBase>& f);

  protected:
    /// Makes the empty listener table.
    void Awake() override;
    /// Adds the core for this device and connects it to OnInput.
    void Start() override;
};

}  // namespace game
