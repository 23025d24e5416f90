#pragma once
// The stroke of the rubbing-away pictures: a pointer position mapped onto texture pixels through the world
// bounds of the collider that covers the picture, and the band of pixels within the eraser radius of the
// segment from the previous frame's pixel to this one.
#include "engine/core/Vector.h"

namespace engine {
class Collider2D;
class GameObject;
struct RaycastHit2D;
}  // namespace engine

namespace game {

/// A texture pixel.
struct Vector2Int {
    int x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
};

class EraseStroke {
  public:
    /// The widest eraser radius in pixels: past the side of any picture (and far from overflowing Band's
    /// window).
    static constexpr int kMaxSize = 4096;
    /// The pixel of a `width` × `height` texture under world `point` of a picture covered by `bounds`
    /// (truncated toward zero).
    static Vector2Int PixelAt(const engine::Collider2D& bounds, engine::Vector2 point, int width, int height);
    /// While the primary pointer (mouse button or first touch) is held: the zero-length ray cast at its
    /// world point into `hit`, and true; false when it is not held.
    static bool PointerHit(engine::RaycastHit2D& hit);
    /// The per-frame test of an erasable picture: true while the held pointer is on `self` (the stroke goes
    /// on); a released pointer ends the stroke (`drawing` false).
    static bool PointerOn(const engine::GameObject* self, engine::RaycastHit2D& hit, bool& drawing);
    /// Calls `erase(x, y)` for every pixel of the window around the segment `from` → `to` (grown by `size`,
    /// clamped into the texture, upper bounds excluded) within `size` of the segment. Returns the number
    /// of window pixels visited.
    template <class Erase>
    static int Band(Vector2Int from, Vector2Int to, int size, int width, int height, Erase&& erase);
};

template <class Erase>
int EraseStroke::Band(Vector2Int from, Vector2Int to, int size, int width, int height, Erase&& erase) {
    auto clamp = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    const int xmin = clamp((from.x < to.x ? from.x : to.x) - size, width);
    const int xmax = clamp((from.x > to.x ? from.x : to.x) + size, width);
    const int ymin = clamp((from.y < to.y ? from.y : to.y) - size, height);
    const int ymax = clamp((from.y > to.y ? from.y : to.y) + size, height);
    const float dx = static_cast<float>(to.x - from.x), dy = static_cast<float>(to.y - from.y);
    const float length2 = dx * dx + dy * dy;
    const float limit = static_cast<float>(size) * static_cast<float>(size);
    int visited = 0;
    for (int x = xmin; x < xmax; ++x)
        for (int y = ymin; y < ymax; ++y) {
            ++visited;
            // The nearest point of the segment; the end itself for a segment of zero length.
            float qx = static_cast<float>(to.x), qy = static_cast<float>(to.y);
            if (length2 > 0) {
                float t =
                    (static_cast<float>(x - from.x) * dx + static_cast<float>(y - from.y) * dy) / length2;
                t = t < 0 ? 0 : (t > 1 ? 1 : t);
                qx = static_cast<float>(from.x) + t * dx;
                qy = static_cast<float>(from.y) + t * dy;
            }
            const float ex = static_cast<float>(x) - qx, ey = static_cast<float>(y) - qy;
            if (ex * ex + ey * ey <= limit) erase(x, y);
        }
    return visited;
}

}  // namespace game
