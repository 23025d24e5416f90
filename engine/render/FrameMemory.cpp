#include "engine/render/FrameMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes: no padding");

// A growing box of screen points.
struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const Vertex* v, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
    }
    Rect rect() const { return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0}; }
};

Rect Join(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
            std::max(a.y + a.height, b.y + b.height) - y0};
}

float AreaOf(const Rect& r) { return r.width * r.height; }

// Whether two colours are the same on an 8-bit screen.
bool SameBytes(const Color& a, const Color& b) {
    auto byte = [](float v) { return std::lround(std::clamp(v, 0.f, 1.f) * 255.f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b) &&
           byte(a.a) == byte(b.a);
}

// Boxes closer than this (the list's pixels) are one part: drawing the gap costs less than a part more.
constexpr float kNear = 8;

bool Near(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width + kNear && b.x <= a.x + a.width + kNear && a.y <= b.y + b.height + kNear &&
           b.y <= a.y + a.height + kNear;
}
// The part of t0..t1 where a texture shown on s0..s1 of each period (or once, not repeating) shows: lo..hi,
// false when none of it does (touching its edge is not showing).
bool ShownWithin(double t0, double t1, double s0, double s1, bool repeats, double& lo, double& hi) {
    if (!repeats) {
        lo = std::max(t0, s0), hi = std::min(t1, s1);
        return lo < hi;
    }
    if (s1 - s0 >= 1) return lo = t0, hi = t1, true;
    const double first = std::floor(t0 - s0), last = std::ceil(t1 - s1);
    lo = t0 < first + s1 ? t0 : first + 1 + s0;
    hi = t1 > last + s0 ? t1 : last - 1 + s1;
    return lo < hi;
}
}  // namespace

FrameMemory::Shown FrameMemory::ShownOf(const DrawCommand& cmd) {
    const Texture2D* texture = cmd.texture;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {};
    const Texture2D::DirtyRect t = texture->shownTexels();
    Shown shown{true, cmd.repeat || texture->wrapMode == Texture2D::WrapMode::Repeat};
    if (t.w <= 0 || t.h <= 0) {  // shows nowhere
        shown.u0 = 1, shown.u1 = 0;
        return shown;
    }
    const double w = texture->width(), h = texture->height();
    shown.u0 = (t.x - 1) / w, shown.u1 = (t.x + t.w + 1) / w;
    shown.v0 = (t.y - 1) / h, shown.v1 = (t.y + t.h + 1) / h;
    if (!shown.repeats) {  // a clamped edge texel shows on past the edge
        constexpr double kFar = 1e30;
        if (t.x == 0) shown.u0 = -kFar;
        if (t.x + t.w == texture->width()) shown.u1 = kFar;
        if (t.y == 0) shown.v0 = -kFar;
        if (t.y + t.h == texture->height()) shown.v1 = kFar;
    }
    return shown;
}

void FrameMemory::AddTriangle(const Vertex* v, const Shown& shown) {
    Box box;
    box.Add(v, 3);
    if (!shown.known || box.x1 < box.x0) return AddBox(box.rect());
    if (shown.u1 < shown.u0) return;  // its texture shows nowhere
    // Where the texture is laid straight (u along x, v along y), the screen box of what shows.
    const double du1 = v[1].uv.x - v[0].uv.x, dv1 = v[1].uv.y - v[0].uv.y;
    const double du2 = v[2].uv.x - v[0].uv.x, dv2 = v[2].uv.y - v[0].uv.y;
    const double det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-12) return AddBox(box.rect());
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
    if (std::fabs(xv) * (v1 - v0) > kStraight || std::fabs(yu) * (u1 - u0) > kStraight)
        return AddBox(box.rect());
    double lo = 0, hi = 0;
    if (!ShownWithin(u0, u1, shown.u0, shown.u1, shown.repeats, lo, hi)) return;
    const double x0 = v[0].position.x + xu * (lo - v[0].uv.x), x1 = v[0].position.x + xu * (hi - v[0].uv.x);
    if (!ShownWithin(v0, v1, shown.v0, shown.v1, shown.repeats, lo, hi)) return;
    const double y0 = v[0].position.y + yv * (lo - v[0].uv.y), y1 = v[0].position.y + yv * (hi - v[0].uv.y);
    box.x0 = std::max(box.x0, static_cast<float>(std::min(x0, x1)));
    box.x1 = std::min(box.x1, static_cast<float>(std::max(x0, x1)));
    box.y0 = std::max(box.y0, static_cast<float>(std::min(y0, y1)));
    box.y1 = std::min(box.y1, static_cast<float>(std::max(y0, y1)));
    if (box.x0 <= box.x1 && box.y0 <= box.y1) AddBox(box.rect());
}

void FrameMemory::AddBox(Rect r) {
    // Joined with every part it comes near, and those joined again until none is near another.
    for (size_t i = 0; i < m_parts.size();) {
        if (!Near(m_parts[i], r)) {
            ++i;
            continue;
        }
        r = Join(r, m_parts[i]);
        m_parts[i] = m_parts.back();
        m_parts.pop_back();
        i = 0;
    }
    m_parts.push_back(r);
    if (m_parts.size() <= kMaxParts) return;
    size_t bestA = 0, bestB = 1;
    float best = 1e30f;
    for (size_t a = 0; a < m_parts.size(); ++a)
        for (size_t b = a + 1; b < m_parts.size(); ++b) {
            const float grows =
                AreaOf(Join(m_parts[a], m_parts[b])) - AreaOf(m_parts[a]) - AreaOf(m_parts[b]);
            if (grows < best) best = grows, bestA = a, bestB = b;
        }
    const Rect joined = Join(m_parts[bestA], m_parts[bestB]);
    m_parts[bestB] = m_parts.back();
    m_parts.pop_back();
    m_parts.erase(m_parts.begin() + static_cast<std::ptrdiff_t>(bestA));
    // Joined, it may come near another part.
    AddBox(joined);
}

FrameMemory::Change FrameMemory::Changed() const {
    Change change{true, false, {}, m_parts};
    if (m_parts.empty()) return {};  // what changed shows nowhere
    change.area = m_parts.front();
    for (const Rect& r : m_parts) change.area = Join(change.area, r);
    return change;
}

FrameMemory::TextureStamp FrameMemory::StampOf(const Texture2D* texture) {
    if (!texture) return {};
    return {texture->id(), texture->version(), static_cast<int>(texture->filterMode),
            static_cast<int>(texture->wrapMode)};
}

bool FrameMemory::Index(const DrawList& list, std::vector<std::uint32_t>& commandOf) {
    commandOf.clear();
    std::uint32_t next = 0;
    for (std::uint32_t c = 0; c < list.commands.size(); ++c) {
        const DrawCommand& cmd = list.commands[c];
        if (cmd.firstVertex != next || cmd.vertexCount % 3 != 0) return false;
        commandOf.insert(commandOf.end(), cmd.vertexCount / 3, c);
        next += cmd.vertexCount;
    }
    return next == list.vertices.size();
}

bool FrameMemory::Alike(const DrawCommand& now, std::uint32_t was) const {
    if (StampOf(now.texture) != m_textures[was]) return false;
    DrawCommand state = now;
    state.texture = nullptr;  // compared by its stamp
    return state.SameState(m_list.commands[was]);
}

bool FrameMemory::SameTriangle(const DrawList& list, std::uint32_t now, std::uint32_t was) const {
    return std::memcmp(&list.vertices[size_t{now} * 3], &m_list.vertices[size_t{was} * 3],
                       3 * sizeof(Vertex)) == 0 &&
           Alike(list.commands[m_newCommandOf[now]], m_commandOf[was]);
}

bool FrameMemory::Same(const DrawList& list) const {
    const DrawList& last = m_list;
    if (list.vertices.size() != last.vertices.size() || list.commands.size() != last.commands.size())
        return false;
    if (!list.vertices.empty() &&
        std::memcmp(list.vertices.data(), last.vertices.data(), list.vertices.size() * sizeof(Vertex)) != 0)
        return false;
    for (std::uint32_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        const DrawCommand& was = last.commands[i];
        if (!Alike(cmd, i) || cmd.firstVertex != was.firstVertex || cmd.vertexCount != was.vertexCount)
            return false;
    }
    return true;
}

FrameMemory::Change FrameMemory::Compare(const DrawList& list) {
    const Change whole{true, true, {}, {}};
    if (!m_valid || list.width != m_list.width || list.height != m_list.height ||
        !(list.clearColor == m_list.clearColor))
        return whole;
    if (Same(list)) return {};
    if (!m_indexed || !Index(list, m_newCommandOf)) return whole;

    // The triangles alike at the start and at the end draw as before; the ones between are compared
    // pair by pair where they can be paired, else all counted as changed.
    const auto was = static_cast<std::uint32_t>(m_commandOf.size());
    const auto now = static_cast<std::uint32_t>(m_newCommandOf.size());
    std::uint32_t head = 0, tail = 0;
    while (head < was && head < now && SameTriangle(list, head, head)) ++head;
    while (tail < was - head && tail < now - head && SameTriangle(list, now - 1 - tail, was - 1 - tail))
        ++tail;
    m_parts.clear();
    // Triangle by triangle: a command's triangles may lie far apart.
    auto addOld = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t t = first; t < first + count; ++t)
            AddTriangle(&m_list.vertices[size_t{t} * 3], m_shown[m_commandOf[t]]);
    };
    auto addNew = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t t = first; t < first + count; ++t)
            AddTriangle(&list.vertices[size_t{t} * 3], ShownOf(list.commands[m_newCommandOf[t]]));
    };
    bool paired = was - tail - head == now - tail - head;
    if (paired) {
        for (std::uint32_t t = head; t < now - tail; ++t)
            if (!SameTriangle(list, t, t)) addOld(t, 1), addNew(t, 1);
        return Changed();
    }
    // Commands drawn alike one for one (a particle count that changed): pair within each command.
    bool alike = list.commands.size() == m_list.commands.size();
    for (std::uint32_t c = 0; alike && c < list.commands.size(); ++c) alike = Alike(list.commands[c], c);
    if (alike) {
        for (std::uint32_t c = 0; c < list.commands.size(); ++c) {
            const DrawCommand &a = m_list.commands[c], &b = list.commands[c];
            if (a.vertexCount != b.vertexCount) {
                addOld(a.firstVertex / 3, a.vertexCount / 3);
                addNew(b.firstVertex / 3, b.vertexCount / 3);
                continue;
            }
            for (std::uint32_t t = 0; t < a.vertexCount / 3; ++t) {
                const Vertex* va = &m_list.vertices[a.firstVertex + size_t{t} * 3];
                const Vertex* vb = &list.vertices[b.firstVertex + size_t{t} * 3];
                if (std::memcmp(va, vb, 3 * sizeof(Vertex)) != 0)
                    AddTriangle(va, m_shown[c]), AddTriangle(vb, ShownOf(b));
            }
        }
        return Changed();
    }
    addOld(head, was - tail - head);
    addNew(head, now - tail - head);
    return Changed();
}

void FrameMemory::Hold(DrawList& list) {
    m_newPlaced.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) m_newPlaced[i] = list.vertices[i].position;
    const bool comparable = m_valid && list.width == m_list.width && list.height == m_list.height &&
                            list.commands.size() == m_list.commands.size() &&
                            list.vertices.size() == m_list.vertices.size() &&
                            m_placed.size() == list.vertices.size();
    for (std::uint32_t c = 0; comparable && c < list.commands.size(); ++c) {
        const DrawCommand &now = list.commands[c], &was = m_list.commands[c];
        if (now.firstVertex != was.firstVertex || now.vertexCount != was.vertexCount || !Alike(now, c) ||
            size_t{now.firstVertex} + now.vertexCount > list.vertices.size())
            continue;
        bool near = true, moves = false;
        for (std::uint32_t i = now.firstVertex; near && i < now.firstVertex + now.vertexCount; ++i) {
            const Vertex &v = list.vertices[i], &shown = m_list.vertices[i];
            const Vector2 d = v.position - shown.position;
            near = v.uv == shown.uv && SameBytes(v.color, shown.color) && std::fabs(d.x) < 1 &&
                   std::fabs(d.y) < 1;
            moves = moves || !(v.position == m_placed[i]);
        }
        if (!near) continue;
        for (std::uint32_t i = now.firstVertex; i < now.firstVertex + now.vertexCount; ++i) {
            Vertex& v = list.vertices[i];
            const Vertex& shown = m_list.vertices[i];
            v.color = shown.color;  // the same bytes on the screen
            if (moves) v.position = shown.position;
        }
    }
    m_placed.swap(m_newPlaced);
}

void FrameMemory::Remember(const DrawList& list) {
    m_list.width = list.width;
    m_list.height = list.height;
    m_list.clearColor = list.clearColor;
    m_list.vertices = list.vertices;
    m_list.commands = list.commands;
    m_textures.resize(list.commands.size());
    m_shown.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        m_textures[i] = StampOf(list.commands[i].texture);
        m_shown[i] = ShownOf(list.commands[i]);
        m_list.commands[i].texture = nullptr;
    }
    m_indexed = Index(list, m_commandOf);
    m_valid = true;
}

}  // namespace engine
