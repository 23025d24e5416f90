#pragma once
// A box collider. Its size scales with the world scale; it turns with the rotation z of the transform.
#include "engine/data/FieldsFwd.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  public:
    /// Full width and height in the object's local units.
    Vector2 size{1, 1};

    static void Reflect(Fields<BoxCollider2D>& f);

  protected:
    Shape ComputeShape(Vector2 lossyScale) const override;
};

}  // namespace engine
