/*
 * Makes a box shape from its size and the world scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/data/Fields.h"

namespace engine {

void BoxCollider2D::Reflect(Fields<BoxCollider2D>& f) { f("size", &BoxCollider2D::size); }

// Size (2, 1) at scale (-3, 2) gives half extents (3, 1); fabs keeps mirrored boxes positive.
Collider2D::Shape BoxCollider2D::ComputeShape(Vector2 lossyScale) const {
    return {false,
            Vector2::Scale(offset, lossyScale),
            {std::fabs(size.x * lossyScale.x) * 0.5f, std::fabs(size.y * lossyScale.y) * 0.5f}};
}

}  // namespace engine
