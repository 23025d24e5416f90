/*
 * Rasterizes a draw list on the CPU into a colour buffer and a stencil buffer of the same size.
 * Render clears both, then takes the commands in list order, narrowing each to pixel bounds and
 * passing its triangles to DrawTriangle, which tests pixel centres with integer edge functions,
 * samples the texture and either marks the stencil or blends. Order matters: each blend builds on
 * the pixels already there, and a stencil tester sees only marks left by earlier triangles. The
 * reading methods return what the last Render left behind.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DrawList.h"

namespace engine {

// Inclusive pixel bounds a command may touch.
struct SoftwareRenderer::Span {
    int x0, y0, x1, y1;
};

namespace {
constexpr std::int64_t kSub = 256;                   // sub-pixel steps per pixel
// At 256 steps a pixel a coordinate reaches 2^28, a difference of two 2^29 and a product of
// differences 2^58.
constexpr float kFar = static_cast<float>(1 << 20);  // keeps edge products inside 64 bits
constexpr float kByte = 1.f / 255.f;

struct Rgba {
    float r, g, b, a;
};

std::int64_t Fixed(float v) {
    return static_cast<std::int64_t>(std::lround(std::clamp(v, -kFar, kFar) * kSub));
}

// Rounds down for negative `a` as well, where plain division goes toward zero: -1 over 256 gives
// -1, not 0. `b` must be positive. -FloorDiv(-a, b) rounds up instead.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Clamped to 0..1 first, so adding a half and truncating rounds to nearest (and is faster than lround).
std::uint8_t ToByte(float v) {
    const float scaled = std::clamp(v, 0.f, 1.f) * 255.f;
    return static_cast<std::uint8_t>(scaled + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

int WrapIndex(int i, int n, bool repeat) {
    if (repeat) {
        // The remainder keeps the sign of `i`, so -1 of 4 stays -1 and needs `n` added to become
        // 3.
        i %= n;
        return i < 0 ? i + n : i;
    }
    return std::clamp(i, 0, n - 1);
}

// Texel in premultiplied floats.
Rgba Texel(const Color32* px, int w, int x, int y) {
    const Color32& c = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    float a = c.a * kByte;
    // Weighting by alpha keeps the hidden colour of a clear texel from tinting its neighbours when
    // Sample mixes them.
    return {c.r * kByte * a, c.g * kByte * a, c.b * kByte * a, a};
}

// Straight-alpha colour of the texture at (u, v).
Rgba Sample(const Texture2D& t, float u, float v, bool repeat) {
    const int w = t.width(), h = t.height();
    const Color32* px = t.GetPixels32().data();
    Rgba p;
    if (t.filterMode == Texture2D::FilterMode::Point) {
        int x = WrapIndex(static_cast<int>(std::floor(u * static_cast<float>(w))), w, repeat);
        int y = WrapIndex(static_cast<int>(std::floor(v * static_cast<float>(h))), h, repeat);
        const Color32& c = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        return {c.r * kByte, c.g * kByte, c.b * kByte, c.a * kByte};
    }
    // Texel centres lie at half steps: u = 0.5 on a texture 4 wide gives fx = 1.5, an equal mix of
    // texels 1 and 2.
    float fx = u * static_cast<float>(w) - 0.5f, fy = v * static_cast<float>(h) - 0.5f;
    float flx = std::floor(fx), fly = std::floor(fy);
    float tx = fx - flx, ty = fy - fly;
    int x0 = static_cast<int>(flx), y0 = static_cast<int>(fly);
    int xa = WrapIndex(x0, w, repeat), xb = WrapIndex(x0 + 1, w, repeat);
    int ya = WrapIndex(y0, h, repeat), yb = WrapIndex(y0 + 1, h, repeat);
    Rgba c00 = Texel(px, w, xa, ya), c10 = Texel(px, w, xb, ya), c01 = Texel(px, w, xa, yb),
         c11 = Texel(px, w, xb, yb);
    auto mix = [&](float Rgba::*ch) {
        float bottom = c00.*ch + (c10.*ch - c00.*ch) * tx;
        float top = c01.*ch + (c11.*ch - c01.*ch) * tx;
        return bottom + (top - bottom) * ty;
    };
    p.a = mix(&Rgba::a);
    // Nothing visible to mix, and the division below needs an alpha above 0.
    if (p.a <= 0) return {0, 0, 0, 0};
    float inv = 1.f / p.a;
    // Dividing by alpha undoes the weighting: halfway between opaque red and a clear texel, red
    // 0.5 over alpha 0.5 gives full red at half alpha.
    p = {mix(&Rgba::r) * inv, mix(&Rgba::g) * inv, mix(&Rgba::b) * inv, p.a};
    return p;
}

void BlendOver(Color32& d, Rgba s) {
    float sa = std::min(s.a, 1.f);
    if (sa >= 1.f) {
        d = {ToByte(s.r), ToByte(s.g), ToByte(s.b), 255};
        return;
    }
    float da = d.a * kByte;
    // What the new colour leaves of the old one. White at alpha 0.5 over opaque black keeps 0.5,
    // so the result is opaque with channels of 128.
    float keep = da * (1 - sa);
    float oa = sa + keep;
    // `oa` is above 0 because DrawTriangle passes only colours with alpha above 0.
    float inv = 1.f / oa;
    d = {ToByte((s.r * sa + d.r * kByte * keep) * inv), ToByte((s.g * sa + d.g * kByte * keep) * inv),
         ToByte((s.b * sa + d.b * kByte * keep) * inv), ToByte(oa)};
}

// Edges that own the pixels exactly on them: top (horizontal, interior below) and left ones; y points up.
bool OwnsEdge(std::int64_t dx, std::int64_t dy) { return (dy == 0 && dx < 0) || dy < 0; }
}  // namespace

void SoftwareRenderer::Render(const DrawList& list) {
    m_width = std::max(list.width, 0);
    m_height = std::max(list.height, 0);
    const size_t n = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_color.assign(n, {ToByte(list.clearColor.r), ToByte(list.clearColor.g), ToByte(list.clearColor.b),
                       ToByte(list.clearColor.a)});
    // Marks last for the whole frame, until a later writer replaces them.
    m_stencil.assign(n, 0);
    if (n == 0) return;
    for (const DrawCommand& cmd : list.commands) {
        // A command whose vertices run past the list is skipped whole; the sum is made in size_t
        // so that it does not wrap at 32 bits.
        if (static_cast<size_t>(cmd.firstVertex) + cmd.vertexCount > list.vertices.size()) continue;
        Span bounds{0, 0, m_width - 1, m_height - 1};
        if (cmd.clip) {
            // Pixels whose centres lie inside the clip rectangle.
            const Rect& r = cmd.clipRect;
            // The left and bottom edges take in a centre lying exactly on them, the right and top
            // ones do not, so clips side by side share no pixel. With x 10.5 and width 4 the
            // columns are 10 to 13.
            bounds.x0 = std::max(bounds.x0, static_cast<int>(std::ceil(r.x - 0.5f)));
            bounds.y0 = std::max(bounds.y0, static_cast<int>(std::ceil(r.y - 0.5f)));
            bounds.x1 = std::min(bounds.x1, static_cast<int>(std::ceil(r.x + r.width - 0.5f)) - 1);
            bounds.y1 = std::min(bounds.y1, static_cast<int>(std::ceil(r.y + r.height - 0.5f)) - 1);
        }
        if (bounds.x0 > bounds.x1 || bounds.y0 > bounds.y1) continue;
        const Vertex* v = list.vertices.data() + cmd.firstVertex;
        // One or two vertices left over at the end draw nothing.
        for (std::uint32_t i = 0; i + 2 < cmd.vertexCount; i += 3)
            DrawTriangle(v[i], v[i + 1], v[i + 2], cmd, bounds);
    }
}

void SoftwareRenderer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const DrawCommand& cmd,
                                    const Span& bounds) {
    const Vertex* va = &a;
    const Vertex* vb = &b;
    const Vertex* vc = &c;
    std::int64_t ax = Fixed(a.position.x), ay = Fixed(a.position.y);
    std::int64_t bx = Fixed(b.position.x), by = Fixed(b.position.y);
    std::int64_t cx = Fixed(c.position.x), cy = Fixed(c.position.y);
    // Twice the signed area in sub-pixel steps; its sign tells the winding. The vertex pointers
    // are swapped along with the coordinates below so that weights still meet their own colours
    // and uvs.
    std::int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {  // counter-clockwise from here on
        std::swap(vb, vc);
        std::swap(bx, cx);
        std::swap(by, cy);
        area = -area;
    }
    const std::int64_t half = kSub / 2;
    // The columns and rows whose centres fall within the triangle's box, kept inside `bounds`. A
    // left end at 2.25 pixels is 576 steps; less 128 and rounded up over 256 that is column 2.
    int px0 = static_cast<int>(
        std::max<std::int64_t>(bounds.x0, -FloorDiv(-(std::min({ax, bx, cx}) - half), kSub)));
    int px1 =
        static_cast<int>(std::min<std::int64_t>(bounds.x1, FloorDiv(std::max({ax, bx, cx}) - half, kSub)));
    int py0 = static_cast<int>(
        std::max<std::int64_t>(bounds.y0, -FloorDiv(-(std::min({ay, by, cy}) - half), kSub)));
    int py1 =
        static_cast<int>(std::min<std::int64_t>(bounds.y1, FloorDiv(std::max({ay, by, cy}) - half, kSub)));
    if (px0 > px1 || py0 > py1) return;

    // Edge e_k is opposite vertex k; its value over the area is that vertex's weight.
    struct Edge {
        std::int64_t dx, dy, bias;
        std::int64_t At(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y) const {
            // A cross product: positive on the inner side, 0 on the edge. The bias of -1 pushes
            // that 0 below zero for an edge that does not own its pixels.
            return dx * (y - y0) - dy * (x - x0) + bias;
        }
    };
    const Edge e0{cx - bx, cy - by, OwnsEdge(cx - bx, cy - by) ? 0 : -1};
    const Edge e1{ax - cx, ay - cy, OwnsEdge(ax - cx, ay - cy) ? 0 : -1};
    const Edge e2{bx - ax, by - ay, OwnsEdge(bx - ax, by - ay) ? 0 : -1};
    const double inv = 1.0 / static_cast<double>(area);

    const Texture2D* tex = cmd.texture;
    if (tex && (tex->width() <= 0 || tex->height() <= 0)) return;
    const bool repeat = cmd.repeat || (tex && tex->wrapMode == Texture2D::WrapMode::Repeat);
    const bool flat = va->color == vb->color && va->color == vc->color;
    const std::uint8_t ref = static_cast<std::uint8_t>(std::clamp(cmd.stencilRef, 0, 255));

    for (int py = py0; py <= py1; ++py) {
        const std::int64_t y = py * kSub + half;
        std::int64_t x = px0 * kSub + half;
        std::int64_t w0 = e0.At(bx, by, x, y), w1 = e1.At(cx, cy, x, y), w2 = e2.At(ax, ay, x, y);
        // One pixel to the right changes an edge value by -dy * 256, so the inner loop only adds.
        const std::int64_t s0 = -e0.dy * kSub, s1 = -e1.dy * kSub, s2 = -e2.dy * kSub;
        const size_t row = static_cast<size_t>(py) * static_cast<size_t>(m_width);
        for (int px = px0; px <= px1; ++px, w0 += s0, w1 += s1, w2 += s2) {
            // The sign bit of the OR is set when at least one of the three is negative, that is,
            // outside.
            if ((w0 | w1 | w2) < 0) continue;
            const size_t at = row + static_cast<size_t>(px);
            if (cmd.stencil == StencilOp::Test && m_stencil[at] != ref) continue;
            // Weights without the edge bias.
            const float ka = static_cast<float>(static_cast<double>(w0 - e0.bias) * inv);
            const float kb = static_cast<float>(static_cast<double>(w1 - e1.bias) * inv);
            // The three unbiased edge values add up to the area, so the weights add up to 1.
            const float kc = 1.f - ka - kb;
            Rgba s = flat ? Rgba{va->color.r, va->color.g, va->color.b, va->color.a}
                          : Rgba{va->color.r * ka + vb->color.r * kb + vc->color.r * kc,
                                 va->color.g * ka + vb->color.g * kb + vc->color.g * kc,
                                 va->color.b * ka + vb->color.b * kb + vc->color.b * kc,
                                 va->color.a * ka + vb->color.a * kb + vc->color.a * kc};
            float coverage = 1;
            if (tex) {
                float u = va->uv.x * ka + vb->uv.x * kb + vc->uv.x * kc;
                float v = va->uv.y * ka + vb->uv.y * kb + vc->uv.y * kc;
                Rgba t = Sample(*tex, u, v, repeat);
                coverage = t.a;
                s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
            }
            if (cmd.stencil == StencilOp::Write) {
                // `coverage` is the texture's alpha alone, or 1 without a texture, so vertex alpha
                // does not stop a mark.
                if (coverage > 0) m_stencil[at] = ref;
                continue;
            }
            if (s.a > 0) BlendOver(m_color[at], s);
        }
    }
}

bool SoftwareRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = m_width;
    height = m_height;
    // Before the first Render or after an empty frame: the sizes are set but `rgba` is left as it
    // was.
    if (m_color.empty()) return false;
    rgba.resize(m_color.size() * 4);
    // Rows are copied in reverse, so the output starts with the top row. The copy relies on
    // Color32 being four bytes.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4,
                    m_color.data() + static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_width),
                    static_cast<size_t>(m_width) * 4);
    return true;
}

Color32 SoftwareRenderer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return m_color[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

std::uint8_t SoftwareRenderer::GetStencil(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_stencil[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

}  // namespace engine
