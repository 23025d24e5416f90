/*
 * Narrows a triangle's screen bounds to the part where its texture has something to show. The
 * constructor turns the texture's shown texels into a window of texture coordinates. Of works out
 * how texture coordinates map to the screen, meets the triangle's texture range with that window
 * through ShownWithin, one axis at a time, and carries the ends back to pixels. Where it cannot
 * cut, it answers with the triangle's whole box.
 */
#include "engine/render/ShownArea.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// The part of t0..t1 where a texture shown on s0..s1 of each period (or once, not repeating) shows: lo..hi,
// false when none of it does (touching its edge is not showing).
bool ShownWithin(double t0, double t1, double s0, double s1, bool repeats, double& lo, double& hi) {
    if (!repeats) {
        lo = std::max(t0, s0), hi = std::min(t1, s1);
        return lo < hi;
    }
    // A window at least one period wide leaves no gap between its copies.
    if (s1 - s0 >= 1) return lo = t0, hi = t1, true;
    // `first` is the last copy of the window starting at or before t0, `last` the first one ending
    // at or after t1; an end that falls in a gap moves inward to the nearest copy. With s
    // 0.25..0.5, t 0.6..1.4 gives 1.25..1.4, while t 0.6..0.9 gives lo 1.25 above hi 0.5: nothing
    // shows.
    const double first = std::floor(t0 - s0), last = std::ceil(t1 - s1);
    lo = t0 < first + s1 ? t0 : first + 1 + s0;
    hi = t1 > last + s0 ? t1 : last - 1 + s1;
    return lo < hi;
}
}  // namespace

ShownArea::ShownArea(const DrawCommand& cmd) {
    const Texture2D* texture = cmd.texture;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const Texture2D::DirtyRect t = texture->shownTexels();
    m_known = true;
    m_repeats = cmd.repeat || texture->wrapMode == Texture2D::WrapMode::Repeat;
    if (t.w <= 0 || t.h <= 0) {  // shows nowhere
        // Reversed ends mark an empty window, which Of tests for.
        m_u0 = 1, m_u1 = 0;
        return;
    }
    const double w = texture->width(), h = texture->height();
    m_u0 = (t.x - 1) / w, m_u1 = (t.x + t.w + 1) / w;
    m_v0 = (t.y - 1) / h, m_v1 = (t.y + t.h + 1) / h;
    if (!m_repeats) {  // a clamped edge texel shows on past the edge
        constexpr double kFar = 1e30;
        if (t.x == 0) m_u0 = -kFar;
        if (t.x + t.w == texture->width()) m_u1 = kFar;
        if (t.y == 0) m_v0 = -kFar;
        if (t.y + t.h == texture->height()) m_v1 = kFar;
    }
}

bool ShownArea::Of(const Vertex* v, Rect& bounds) const {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 3; ++i) {
        x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
    }
    // Set before the early returns, so their true stands for the whole box.
    bounds = {x0, y0, x1 - x0, y1 - y0};
    if (!m_known) return true;
    if (m_u1 < m_u0) return false;
    const double du1 = v[1].uv.x - v[0].uv.x, dv1 = v[1].uv.y - v[0].uv.y;
    const double du2 = v[2].uv.x - v[0].uv.x, dv2 = v[2].uv.y - v[0].uv.y;
    const double det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-12) return true;
    // Screen position as texture coordinates times these, plus v[0]'s.
    const double dx1 = v[1].position.x - v[0].position.x, dx2 = v[2].position.x - v[0].position.x;
    const double dy1 = v[1].position.y - v[0].position.y, dy2 = v[2].position.y - v[0].position.y;
    const double xu = (dx1 * dv2 - dx2 * dv1) / det, xv = (dx2 * du1 - dx1 * du2) / det;
    const double yu = (dy1 * dv2 - dy2 * dv1) / det, yv = (dy2 * du1 - dy1 * du2) / det;
    double u0 = v[0].uv.x, u1 = u0, v0 = v[0].uv.y, v1 = v0;
    for (int i = 1; i < 3; ++i) {
        u0 = std::min<double>(u0, v[i].uv.x), u1 = std::max<double>(u1, v[i].uv.x);
        v0 = std::min<double>(v0, v[i].uv.y), v1 = std::max<double>(v1, v[i].uv.y);
    }
    constexpr double kStraight = 1e-3;  // pixels of slant over the triangle
    // With slant, x depends on v too, or y on u, and the axes cannot be cut separately.
    if (std::fabs(xv) * (v1 - v0) > kStraight || std::fabs(yu) * (u1 - u0) > kStraight) return true;
    double lo = 0, hi = 0;
    if (!ShownWithin(u0, u1, m_u0, m_u1, m_repeats, lo, hi)) return false;
    const double sx0 = v[0].position.x + xu * (lo - v[0].uv.x), sx1 = v[0].position.x + xu * (hi - v[0].uv.x);
    if (!ShownWithin(v0, v1, m_v0, m_v1, m_repeats, lo, hi)) return false;
    const double sy0 = v[0].position.y + yv * (lo - v[0].uv.y), sy1 = v[0].position.y + yv * (hi - v[0].uv.y);
    // A mirrored texture has a negative xu or yv, which swaps the two ends; hence the min and max.
    x0 = std::max(x0, static_cast<float>(std::min(sx0, sx1)));
    x1 = std::min(x1, static_cast<float>(std::max(sx0, sx1)));
    y0 = std::max(y0, static_cast<float>(std::min(sy0, sy1)));
    y1 = std::min(y1, static_cast<float>(std::max(sy0, sy1)));
    if (x1 < x0 || y1 < y0) return false;
    bounds = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace engine
