#pragma once
// One catchable item of the runner: caught once by the character's collider, then removed; it shows the
// character's face, and pays its gold and plays its sounds when it has them.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class RunGame;

class RunGameItem : public engine::Behaviour {
  public:
    /// 1 or more: a good item; 0 or less: a bad one.
    int score = 0;
    /// The runner and its character collider, set by SetInfo.
    engine::Ref<RunGame> game;
    engine::Ref<engine::GameObject> collider;
    /// The item has been caught.
    bool isCollision = false;

    void SetInfo(RunGame* runGame, engine::GameObject* characterCollider);

    static void Reflect(engine::Fields<RunGameItem>& f);

  protected:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
