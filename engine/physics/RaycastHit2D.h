#pragma once
// What a 2D ray hit, if anything.
#include "engine/core/Vector.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    /// The collider hit, or nullptr for a miss.
    Collider2D* collider = nullptr;
    /// World point where the ray met the shape (the origin when it starts inside).
    Vector2 point;
    /// Surface normal at `point`; against the ray's direction when it starts inside.
    Vector2 normal;
    /// Distance from the origin to `point`.
    float distance = 0;
    /// `distance` over the ray's distance; 0 for an unbounded ray.
    float fraction = 0;

    /// True when something was hit.
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
