/*
 * Makes a circle shape from its radius and the world scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"

namespace engine {

void CircleCollider2D::Reflect(Fields<CircleCollider2D>& f) { f("radius", &CircleCollider2D::radius); }

Collider2D::Shape CircleCollider2D::ComputeShape(Vector2 lossyScale) const {
    const float scale = std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y));
    // Radius 0.5 at scale (-3, 2) gives 1.5, carried in extents.x alone.
    return {true, Vector2::Scale(offset, lossyScale), {std::fabs(radius) * scale, 0}};
}

}  // namespace engine
