#pragma once
// A brush: its tip (a child with a circle trigger) touches brush events, which do the painting; the tool
// tells the tip whether the child holds it down.
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/Tool.h"
#include "game/stage/ToolBrushCollider.h"

namespace game {

class ToolBrush : public Tool {
  public:
    /// The brush tip (required).
    engine::Ref<engine::GameObject> collider;
    /// The tip's ToolBrushCollider, found or added at creation.
    engine::Ref<ToolBrushCollider> brushCollider;

    static void Reflect(engine::Fields<ToolBrush>& f);

  protected:
    void Awake() override;

  private:
    void OnTouchDown(engine::Vector3 screen);
    void OnTouchUp(engine::Vector3 screen);
};

}  // namespace game
