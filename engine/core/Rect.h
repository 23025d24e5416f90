/*
 * Two plain value types, a rectangle stored as corner and size and a box stored as centre and half
 * extents, which compute their other measures on demand.
 */
#pragma once
// An axis-aligned rectangle: position of its lower left corner and its size.
#include "engine/core/Vector.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        // Left and bottom edges count as inside, right and top do not: with x = 0 and width = 10,
        // 0 is in and 10 is out.
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// A world-space box: centre and half extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr Vector3 size() const { return extents * 2.f; }
    constexpr bool Contains(Vector3 p) const {
        // Tests x and y only, edges included; z is ignored, so a point at another depth still
        // counts.
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

}  // namespace engine
