#pragma once
// The character's car: a hit on an obstacle marked RunGameCarSlow plays its effect and sounds and slows
// the run.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class RunGameCharacter;

class RunGameCar : public engine::Behaviour {
  public:
    /// Played at every marked hit.
    engine::Ref<engine::GameObject> effect;
    /// The character of the same object, looked up before the first frame.
    engine::Ref<RunGameCharacter> character;

    static void Reflect(engine::Fields<RunGameCar>& f);

  protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
