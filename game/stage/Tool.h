#pragma once
// An object of a step that the child drags with a finger to act on the step's events by touching them.
// Once its step has finished it glides back to where it stood at the step's ready time and ignores
// contacts.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"

namespace game {

class Tool : public engine::Behaviour {
  public:
    /// World position before the first frame (the step's ready time).
    engine::Vector3 initPos;
    /// World rotation before the first frame.
    engine::Quaternion initRot;
    /// The tool's step has finished.
    bool finish = false;
    /// The tool's own UI rectangle, taken at creation.
    engine::Ref<engine::RectTransform> tr;

    /// Called by the step's finish once it has put the tool back: from now on the tool glides back.
    void FinishStep();

    static void Reflect(engine::Fields<Tool>& f);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Finds or adds the relay of the tool's object, registers `down` and `up` as the tool's own (they go
    /// when the tool is destroyed) and lets the tool follow the finger.
    void ConnectTouchMove(Callback1<engine::Vector3> down, Callback1<engine::Vector3> up);
};

}  // namespace game
