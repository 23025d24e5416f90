#pragma once
// The character's unicorn friend: it runs along and sparkles wherever an item passes through the
// character's object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class RunGameCharacter;

class RunGameUnicorn : public engine::Behaviour {
  public:
    /// The clip the unicorn's animation runs with.
    static constexpr const char* kRunClip = "GameStable_Unicorn_Run_Idle_01";

    /// Holds the Animation with the unicorn's run.
    engine::Ref<engine::GameObject> unicorn;
    /// Template of the item effect.
    engine::Ref<engine::GameObject> effect;
    /// The character of the same object, looked up before the first frame.
    engine::Ref<RunGameCharacter> character;
    /// Idle copies of effect, used front first.
    std::vector<engine::Ref<engine::GameObject>> effectList;

    static void Reflect(engine::Fields<RunGameUnicorn>& f);

  protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
