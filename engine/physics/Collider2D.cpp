#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally OnDisable has detached it; this covers a collider freed while still attached.
    if (m_slot >= 0) Physics2D::Detach(this);
}

void Collider2D::Reflect(Fields<Collider2D>& f) {
    f("isTrigger", &Collider2D::isTrigger);
    f("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() { Physics2D::Attach(this); }

void Collider2D::OnDisable() { Physics2D::Detach(this); }

void Collider2D::WorldPose(Vector2& position, float& angle, Shape& shape) const {
    const Transform* t = transform();
    position = t->position();
    // The angle of the local x axis in the plane: the rotation z, also under tilted parents.
    Vector3 right = t->right();
    angle = std::atan2(right.y, right.x);
    Vector3 scale = t->lossyScale();
    shape = ComputeShape({scale.x, scale.y});
}

Bounds Collider2D::bounds() const {
    Vector2 position;
    float angle;
    Shape shape;
    WorldPose(position, angle, shape);
    const float c = std::cos(angle), s = std::sin(angle);
    Vector2 center =
        position + Vector2{c * shape.center.x - s * shape.center.y, s * shape.center.x + c * shape.center.y};
    Vector2 extents = shape.extents;
    if (shape.circle)
        extents.y = extents.x;
    else
        extents = {std::fabs(c) * extents.x + std::fabs(s) * extents.y,
                   std::fabs(s) * extents.x + std::fabs(c) * extents.y};
    return {{center.x, center.y, transform()->position().z}, {extents.x, extents.y, 0}};
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    if (!isActiveAndEnabled()) return false;
    Vector2 position;
    float angle;
    Shape shape;
    WorldPose(position, angle, shape);
    // Into the body's frame, then relative to the shape's centre.
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector2 d = world - position;
    const Vector2 local = Vector2{c * d.x + s * d.y, -s * d.x + c * d.y} - shape.center;
    if (shape.circle) return local.sqrMagnitude() <= shape.extents.x * shape.extents.x;
    return std::fabs(local.x) <= shape.extents.x && std::fabs(local.y) <= shape.extents.y;
}

}  // namespace engine
