#pragma once
// Draws a unit quad (1 × 1 world units about the object's position, scaled by its transform) in its
// material's colour: backdrops and plain shapes.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class Material;

class MeshRenderer : public Behaviour {
  public:
    /// The material whose colour fills the quad; none: white.
    std::shared_ptr<Material> material;
    /// Higher draws later (on top); equal orders draw in hierarchy order.
    int sortingOrder = 0;

    /// The material's colour, or white without one.
    Color color() const;

    static void Reflect(Fields<MeshRenderer>& f);
};

}  // namespace engine
