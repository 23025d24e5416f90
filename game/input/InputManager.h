#pragma once
// A ready-made listener of the input chain: turns the first player's down, up and move into three
// callbacks with the screen position. It never consumes an event.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/input/InputInfo.h"
#include "game/input/InputListener.h"

namespace game {

class InputManagerBase;

class InputManager : public engine::Behaviour {
  public:
    /// The chain this manager added to its own object before its first frame.
    engine::Ref<InputManagerBase> input;
    /// Called with the screen position when the first player's finger goes down.
    Callback1<engine::Vector2> touchDown;
    /// Called with the screen position when it comes up.
    Callback1<engine::Vector2> touchUp;
    /// Called with the screen position when it moves.
    Callback1<engine::Vector2> touchMove;

    /// Stores the three callbacks (each may be none).
    void SetCallback(Callback1<engine::Vector2> touchDown, Callback1<engine::Vector2> touchUp,
                     Callback1<engine::Vector2> touchMove);
    /// Passes events 0 to 5 to their handler with the position while enabled; false otherwise.
    bool TouchEventListener(const InputInfo& info);

    static void Reflect(engine::Fields<InputManager>& f);

  protected:
    /// Adds the chain with one player and registers TouchEventListener first in it.
    void Start() override;

    /// Call touchDown, touchUp, touchMove when set; never consume.
    virtual bool OnTouch1Down(engine::Vector2 pos);
    virtual bool OnTouch1Up(engine::Vector2 pos);
    virtual bool OnTouch1Move(engine::Vector2 pos);
    /// The second player's events: nothing, not consumed.
    virtual bool OnTouch2Down(engine::Vector2 pos);
    virtual bool OnTouch2Up(engine::Vector2 pos);
    virtual bool OnTouch2Move(engine::Vector2 pos);

  private:
    InputListener m_listener;
};

}  // namespace game
