/*
 * Keeps a picture's pixels, tracks which of them changed, and lets them go while a source function
 * can make them again. Reads pass through Hold, which refills dropped pixels on demand, and
 * single-pixel writes through Written, which also forgets the source. Changes gather in one dirty
 * rectangle until Apply hands it over and raises the version, which also dates the cached box of
 * visible texels.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/render/TextureFreed.h"

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Who is told of each texture freed; sprites' textures are made and freed on several threads.
struct Freed {
    // Held while the listener runs, so the listener must neither free a texture nor set another
    // listener: this mutex cannot be locked twice.
    std::mutex mutex;
    TextureFreedListener listener;
};
Freed& TheFreed() {
    static Freed freed;
    return freed;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)),
      m_id(NextId()) {}

// The copy gets its own id but takes the source along, so a copy of released pixels can still
// refill itself.
Texture2D::Texture2D(const Texture2D& other)
    : filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      name(other.name),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(other.m_pixels),
      m_held(other.m_held),
      m_source(other.m_source),
      m_dirty(other.m_dirty),
      m_hasDirty(other.m_hasDirty),
      m_applied(other.m_applied),
      m_version(other.m_version),
      m_id(NextId()) {}

Texture2D::~Texture2D() {
    Freed& f = TheFreed();
    std::lock_guard lock(f.mutex);
    if (f.listener) f.listener(*this);
}

void SetTextureFreedListener(TextureFreedListener listener) {
    Freed& f = TheFreed();
    std::lock_guard lock(f.mutex);
    f.listener = std::move(listener);
}

void Texture2D::SetSource(Source source) { m_source = std::move(source); }

// True when the pixels are gone, also from an earlier call; without a source they stay, as nothing
// could bring them back.
bool Texture2D::ReleasePixels() const {
    if (m_held && m_source) {
        shownTexels();  // looked at while they are here
        std::vector<Color32>().swap(m_pixels);
        m_held = false;
    }
    return !m_held;
}

const std::vector<Color32>& Texture2D::Hold() const {
    if (m_held) return m_pixels;
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    m_held = true;
    // A source is needed here: ReleasePixels drops pixels only when there is one, and Written
    // refills them before clearing it.
    if (!m_source(m_pixels.data())) {
        Debug::LogWarning("texture " + name + ": its picture cannot be made again; it shows clear");
        std::fill(m_pixels.begin(), m_pixels.end(), Color32{});
    }
    return m_pixels;
}

std::vector<Color32>& Texture2D::Written() {
    // Comes first, since refilling needs the source; that is then cleared because making the
    // picture again would lose the write.
    Hold();
    m_source = nullptr;
    return m_pixels;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return Hold()[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const {
    Color32 c = GetPixel32(x, y);
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Written()[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = c;
    MarkDirty(x, y, 1, 1);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) return;
    m_source = nullptr;  // nothing to make again: every pixel is given
    m_pixels = pixels;
    m_held = true;
    MarkDirty(0, 0, m_width, m_height);
}

// The result is kept for one version. Released pixels are not refilled for it: with no box
// measured, the whole texture is the answer.
Texture2D::DirtyRect Texture2D::shownTexels() const {
    if (m_shownVersion == m_version) return m_shown;
    if (!m_held) return {0, 0, m_width, m_height};
    // Inwards from each edge, so only the clear border is read.
    const Color32* p = m_pixels.data();
    const auto w = static_cast<size_t>(m_width);
    auto clear = [&](int y, int from, int to) {  // pixels from..to-1 of row y
        const Color32* row = p + static_cast<size_t>(y) * w;
        for (int x = from; x < to; ++x)
            if (row[x].a != 0) return false;
        return true;
    };
    int y0 = 0, y1 = m_height;
    while (y0 < y1 && clear(y0, 0, m_width)) ++y0;
    while (y1 > y0 && clear(y1 - 1, 0, m_width)) --y1;
    int x0 = m_width, x1 = 0;
    // Each row is read only up to the edges found so far: once x0 is 3, later rows check just
    // columns 0 to 2 on the left.
    for (int y = y0; y < y1; ++y) {
        const Color32* row = p + static_cast<size_t>(y) * w;
        int x = 0;
        while (x < x0 && row[x].a == 0) ++x;
        x0 = std::min(x0, x);
        x = m_width;
        while (x > x1 && row[x - 1].a == 0) --x;
        x1 = std::max(x1, x);
    }
    m_shown = x1 > x0 ? DirtyRect{x0, y0, x1 - x0, y1 - y0} : DirtyRect{};
    m_shownVersion = m_version;
    return m_shown;
}

void Texture2D::MarkDirty(int x, int y, int w, int h) {
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
    if (x1 <= x0 || y1 <= y0) return;
    // Joins both rectangles, gap included: x 2, w 3 with x 8, w 1 gives x 2, w 7.
    if (m_hasDirty) {
        x0 = std::min(x0, m_dirty.x);
        y0 = std::min(y0, m_dirty.y);
        x1 = std::max(x1, m_dirty.x + m_dirty.w);
        y1 = std::max(y1, m_dirty.y + m_dirty.h);
    }
    m_dirty = {x0, y0, x1 - x0, y1 - y0};
    m_hasDirty = true;
}

void Texture2D::Apply() {
    // With nothing marked, the whole texture counts as changed.
    if (!m_hasDirty) MarkDirty(0, 0, m_width, m_height);
    m_applied = m_dirty;
    m_dirty = {};
    m_hasDirty = false;
    ++m_version;
}

}  // namespace engine
