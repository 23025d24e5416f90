#pragma once
// A 2D shape on a game object that takes part in trigger contacts and physics queries. While it is enabled
// on an active object, Physics2D keeps a sensor body for it in line with the object's world transform.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class Collider2D : public Behaviour {
  public:
    /// Whether the collider is a trigger. A pair reports contacts only when at least one side is a trigger.
    bool isTrigger = false;
    /// Centre of the shape relative to the object, in the object's local units.
    Vector2 offset;

    ~Collider2D() override;

    /// The world-space box around the shape as the transform stands now.
    Bounds bounds() const;
    /// Whether `world` lies inside the shape (edges included); false while not active and enabled.
    bool OverlapPoint(Vector2 world) const;

    static void Reflect(Fields<Collider2D>& f);

    /// The shape in world units, relative to the body (world position, rotation z of the transform):
    /// `center` is the scaled offset, `extents` the half size of a box or, for a circle, the radius in x.
    struct Shape {
        bool circle = false;
        Vector2 center;
        Vector2 extents;
        bool operator==(const Shape&) const = default;
    };

  protected:
    /// Subclasses that override these must call them: they attach and detach the body.
    void OnEnable() override;
    void OnDisable() override;

    /// The shape for a world scale of `lossyScale` (x, y of the transform's lossy scale).
    virtual Shape ComputeShape(Vector2 lossyScale) const = 0;

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    /// World position, rotation z (radians) and shape as the transform stands now.
    void WorldPose(Vector2& position, float& angle, Shape& shape) const;

    int m_slot = -1;  // index in the physics world's list while attached
};

}  // namespace engine
