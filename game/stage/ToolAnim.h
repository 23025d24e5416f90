#pragma once
// A wand: its trigger collider sets an animation event going, once as the contact begins or segment by
// segment while it lasts.
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/AnimTriggerType.h"
#include "game/stage/Tool.h"

namespace game {

class ToolAnim : public Tool {
  public:
    /// Hide the tool once it has done its work.
    bool hide = false;
    /// If set, the only animation event this tool acts on.
    engine::Ref<engine::GameObject> target;
    AnimTriggerType triggerType = AnimTriggerType::collisionStart;
    /// Length of one timed segment in continuous mode, seconds.
    float playTime = 1;
    /// Passed to the animation event with each segment, seconds.
    float skipTime = 3;

    static void Reflect(engine::Fields<ToolAnim>& f);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
};

}  // namespace game
