#pragma once
// A passing factor on an object's local scale (a lift, a squash) that sits on top of whatever scale its
// animations and events give it: they write whole scales, so a scale that differs from the one last written
// here is their new base.
#include "engine/core/Vector.h"

namespace engine {
class Transform;
}

namespace game {

class ScaleFactor {
  public:
    /// Shows `factor` on the object's current base scale; 1 puts the base back and lets go. Once a frame,
    /// after animations (LateUpdate).
    void Apply(engine::Transform& transform, float factor);
    /// Whether a factor other than 1 is showing.
    bool applied() const { return m_applied; }

  private:
    engine::Vector3 m_base;
    engine::Vector3 m_written;
    bool m_applied = false;
};

}  // namespace game
