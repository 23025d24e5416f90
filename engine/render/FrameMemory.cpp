/*
 * Works out which boxes of the picture differ between a new draw list and a stored copy of the
 * last one. Each frame's list goes through Hold, which undoes changes too small to see, then
 * Compare, and Remember stores the list that was drawn. Compare tries the cheap answers first
 * (everything, nothing) and only then matches triangles, gathering the bounds of those that differ
 * in m_parts. The Change it returns points into m_parts, so the next comparison overwrites it.
 */
#include "engine/render/FrameMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as bytes: no padding");

Rect Join(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
            std::max(a.y + a.height, b.y + b.height) - y0};
}

float AreaOf(const Rect& r) { return r.width * r.height; }

// Whether two colours are the same on an 8-bit screen.
bool SameBytes(const Color& a, const Color& b) {
    // 0.5 and 0.501 both round to 128 and count as the same.
    auto byte = [](float v) { return std::lround(std::clamp(v, 0.f, 1.f) * 255.f); };
    return byte(a.r) == byte(b.r) && byte(a.g) == byte(b.g) && byte(a.b) == byte(b.b) &&
           byte(a.a) == byte(b.a);
}

// Boxes closer than this (the list's pixels) are one part: drawing the gap costs less than a part more.
constexpr float kNear = 8;

// The limit is inclusive: side by side, a box ending at x = 10 is near one starting at 18 but not
// one at 19.
bool Near(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width + kNear && b.x <= a.x + a.width + kNear && a.y <= b.y + b.height + kNear &&
           b.y <= a.y + a.height + kNear;
}
}  // namespace

void FrameMemory::AddTriangle(const Vertex* v, const ShownArea& shown) {
    Rect bounds;
    if (shown.Of(v, bounds)) AddBox(bounds);
}

// Keeps two rules on return: no two parts are near each other, and there are at most kMaxParts.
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
        // The grown box may now be near a part already passed, so the search starts over; it ends
        // because each join removes a part.
        i = 0;
    }
    m_parts.push_back(r);
    if (m_parts.size() <= kMaxParts) return;
    size_t bestA = 0, bestB = 1;
    float best = 1e30f;
    for (size_t a = 0; a < m_parts.size(); ++a)
        for (size_t b = a + 1; b < m_parts.size(); ++b) {
            // The area joined for nothing: two 10 by 10 boxes with a gap of 20 between them give
            // 400 - 200 = 200.
            const float grows =
                AreaOf(Join(m_parts[a], m_parts[b])) - AreaOf(m_parts[a]) - AreaOf(m_parts[b]);
            if (grows < best) best = grows, bestA = a, bestB = b;
        }
    const Rect joined = Join(m_parts[bestA], m_parts[bestB]);
    // bestB is above bestA, so filling its place from the back first leaves bestA's index valid.
    m_parts[bestB] = m_parts.back();
    m_parts.pop_back();
    m_parts.erase(m_parts.begin() + static_cast<std::ptrdiff_t>(bestA));
    // Joined, it may come near another part.
    AddBox(joined);
}

// Turns the gathered parts into a result; the area is the box round them all.
FrameMemory::Change FrameMemory::Changed() const {
    Change change{true, false, {}, m_parts};
    if (m_parts.empty()) return {};  // what changed shows nowhere
    change.area = m_parts.front();
    for (const Rect& r : m_parts) change.area = Join(change.area, r);
    return change;
}

// Holds values only, so it can be compared after the texture is gone. No texture gives the default
// stamp.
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
        // Without gaps or partial triangles, triangle t starts at vertex 3t, which the comparisons
        // by triangle number count on.
        if (cmd.firstVertex != next || cmd.vertexCount % 3 != 0) return false;
        // Commands of 6 and 3 vertices give 0, 0, 1.
        commandOf.insert(commandOf.end(), cmd.vertexCount / 3, c);
        next += cmd.vertexCount;
    }
    return next == list.vertices.size();
}

bool FrameMemory::Alike(const DrawCommand& now, std::uint32_t was) const {
    if (StampOf(now.texture) != m_textures[was]) return false;
    DrawCommand state = now;
    // Remember clears the stored command's pointer too, so SameState sees two nulls here.
    state.texture = nullptr;  // compared by its stamp
    return state.SameState(m_list.commands[was]);
}

// Reads m_newCommandOf, so Index must have run on `list` first.
bool FrameMemory::SameTriangle(const DrawList& list, std::uint32_t now, std::uint32_t was) const {
    return std::memcmp(&list.vertices[size_t{now} * 3], &m_list.vertices[size_t{was} * 3],
                       3 * sizeof(Vertex)) == 0 &&
           Alike(list.commands[m_newCommandOf[now]], m_commandOf[was]);
}

// Uses no triangle index, so it also recognises an unchanged list that Index turns down.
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
    // The default Change: nothing to draw.
    if (Same(list)) return {};
    if (!m_indexed || !Index(list, m_newCommandOf)) return whole;

    // The triangles alike at the start and at the end draw as before; the ones between are compared
    // pair by pair where they can be paired, else all counted as changed.
    const auto was = static_cast<std::uint32_t>(m_commandOf.size());
    const auto now = static_cast<std::uint32_t>(m_newCommandOf.size());
    std::uint32_t head = 0, tail = 0;
    while (head < was && head < now && SameTriangle(list, head, head)) ++head;
    // Bounded by what the head left over, so no triangle is counted at both ends: going from 2
    // identical triangles to 3, head takes 2 and tail stays 0, leaving one new triangle.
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
            AddTriangle(&list.vertices[size_t{t} * 3], ShownArea(list.commands[m_newCommandOf[t]]));
    };
    // Equal totals: triangle t is compared with triangle t. A differing one adds both its old
    // bounds, to be cleared, and its new ones, to be drawn.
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
            // With another count, nothing tells which triangle is which, so all of this command's
            // old and new triangles count as changed.
            if (a.vertexCount != b.vertexCount) {
                addOld(a.firstVertex / 3, a.vertexCount / 3);
                addNew(b.firstVertex / 3, b.vertexCount / 3);
                continue;
            }
            for (std::uint32_t t = 0; t < a.vertexCount / 3; ++t) {
                // Counted from each command's own start: if an earlier command grew from 6 to 9
                // vertices, this one's triangles still pair up though they moved along by 3.
                const Vertex* va = &m_list.vertices[a.firstVertex + size_t{t} * 3];
                const Vertex* vb = &list.vertices[b.firstVertex + size_t{t} * 3];
                if (std::memcmp(va, vb, 3 * sizeof(Vertex)) != 0)
                    AddTriangle(va, m_shown[c]), AddTriangle(vb, ShownArea(b));
            }
        }
        return Changed();
    }
    // No pairing is possible, so everything between head and tail counts as changed, in both
    // lists.
    addOld(head, was - tail - head);
    addNew(head, now - tail - head);
    return Changed();
}

void FrameMemory::Hold(DrawList& list) {
    m_newPlaced.resize(list.vertices.size());
    // Taken before any vertex is put back, so the next call can tell real movement from held
    // positions.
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
        // `near` needs every corner to be within a pixel of where it is shown; `moves` tells
        // whether any corner was built elsewhere than in the last list. Shown at 10 and built at
        // 10.3, then 10.6, a corner is held at 10. If it is built at 10.6 again, it has stopped
        // and is drawn there; had it gone on to 11.2, it would be too far to hold.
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
    // Done even when nothing was comparable, so the next frame has positions to measure against.
    m_placed.swap(m_newPlaced);
}

void FrameMemory::Remember(const DrawList& list) {
    m_list.width = list.width;
    m_list.height = list.height;
    m_list.clearColor = list.clearColor;
    // Assigned member by member, so the vectors can keep their capacity.
    m_list.vertices = list.vertices;
    m_list.commands = list.commands;
    m_textures.resize(list.commands.size());
    m_shown.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        m_textures[i] = StampOf(list.commands[i].texture);
        // Built from `list`, whose command still has its texture; the stored copy loses it on the
        // next line.
        m_shown[i] = ShownArea(list.commands[i]);
        m_list.commands[i].texture = nullptr;
    }
    // When false, Compare can only answer unchanged or whole against this list.
    m_indexed = Index(list, m_commandOf);
    m_valid = true;
}

}  // namespace engine
