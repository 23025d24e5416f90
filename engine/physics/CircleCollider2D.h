#pragma once
// A circle collider. The radius scales with the larger of |x| and |y| of the world scale.
#include "engine/data/FieldsFwd.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  public:
    /// Radius in the object's local units.
    float radius = 0.5f;

    static void Reflect(Fields<CircleCollider2D>& f);

  protected:
    Shape ComputeShape(Vector2 lossyScale) const override;
};

}  // namespace engine
