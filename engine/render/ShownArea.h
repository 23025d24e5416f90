#pragma once
// Where a command's texture shows on the screen. Clear texels around a picture draw nothing: what lies
// under them need not be drawn again when the picture moves, nor the picture drawn where only they fall.
#include "engine/core/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

class ShownArea {
  public:
    /// Shows wherever its triangles are.
    ShownArea() = default;
    explicit ShownArea(const DrawCommand& cmd);
    /// The bounds (screen pixels) of triangle v[0..2] where its texture shows; false where it shows nowhere.
    /// Only a texture laid straight (u along x, v along y, mirrored or not) is cut to what shows.
    bool Of(const Vertex* v, Rect& bounds) const;

  private:
    // In texture coordinates, a texel more each side for filtering; repeating or clamped at the edges.
    bool m_known = false, m_repeats = false;
    double m_u0 = 0, m_u1 = 0, m_v0 = 0, m_v1 = 0;
};

}  // namespace engine
