#pragma once
// The tip of a brush tool: tells the brush event it touches whether the child holds the brush down.
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class ToolBrushCollider : public engine::Behaviour {
  public:
    /// The child is holding the brush down.
    bool isPointDown = false;

    /// Whether the child is holding the brush down.
    bool IsPointDown() const { return isPointDown; }
    /// Set by the brush tool on pointer down and up.
    void SetPointDown(bool flag) { isPointDown = flag; }

    static void Reflect(engine::Fields<ToolBrushCollider>& f);
};

}  // namespace game
