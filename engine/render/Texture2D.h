#pragma once
// An RGBA picture kept on the CPU (row 0 at the bottom). Backends upload only what Apply marked dirty.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// 8-bit RGBA, straight (not premultiplied) alpha.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

class Texture2D {
  public:
    enum class FilterMode { Point, Bilinear };
    enum class WrapMode { Clamp, Repeat };

    Texture2D(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    std::string name;

    /// Pixel (x, y) with y = 0 the bottom row.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    void SetPixel(int x, int y, Color c);
    /// All pixels, bottom row first; SetPixels32 takes the same layout.
    const std::vector<Color32>& GetPixels32() const { return m_pixels; }
    void SetPixels32(const std::vector<Color32>& pixels);
    /// Direct access for fast writers; call Apply (or MarkDirty) after writing.
    Color32* data() { return m_pixels.data(); }

    /// Hands the changes since the last Apply to the backends. Writes through data() are not seen: with
    /// nothing marked, Apply takes the whole picture as changed.
    void Apply();
    /// Grows the dirty rectangle by a written area.
    void MarkDirty(int x, int y, int w, int h);

    /// Counts Apply calls with changes; a backend re-uploads when it differs from what it holds.
    std::uint64_t version() const { return m_version; }
    /// Unique for the life of the process, so a backend's upload cache never mistakes a new texture at a
    /// freed one's address for the old one.
    std::uint64_t id() const { return m_id; }
    /// The area changed by the last Apply (x, y, w, h in pixels), for partial uploads.
    struct DirtyRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    DirtyRect lastApplied() const { return m_applied; }

  private:
    int m_width, m_height;
    std::vector<Color32> m_pixels;
    DirtyRect m_dirty{};
    bool m_hasDirty = false;
    DirtyRect m_applied{};
    std::uint64_t m_version = 1;
    std::uint64_t m_id;
};

}  // namespace engine
