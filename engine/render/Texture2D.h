#pragma once
// An RGBA picture kept on the CPU (row 0 at the bottom). Backends upload only what Apply marked dirty.
// A picture that can be made again from its source (the file a sprite was drawn from) need not stay on the
// CPU once a backend holds its own copy: it is freed then, and made again when something reads it.
#include <cstdint>
#include <functional>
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
    ~Texture2D();
    /// A copy is a texture of its own (its own id).
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;
    int width() const { return m_width; }
    int height() const { return m_height; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    std::string name;

    /// Fills `pixels` (width × height, bottom row first) with the picture again; false when it cannot.
    using Source = std::function<bool(Color32* pixels)>;
    /// Sets where the current pixels can be made again. Any write through the setters or data() ends it:
    /// the pixels are then the only copy.
    void SetSource(Source source);
    bool hasSource() const { return static_cast<bool>(m_source); }
    /// Frees the pixels when the source can make them again (a backend holds its own copy); reading them
    /// afterwards makes them again. True when they are not held now.
    bool ReleasePixels() const;
    /// Whether the pixels are held on the CPU now.
    bool holdsPixels() const { return m_held; }

    /// Pixel (x, y) with y = 0 the bottom row.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    void SetPixel(int x, int y, Color c);
    /// All pixels, bottom row first; SetPixels32 takes the same layout.
    const std::vector<Color32>& GetPixels32() const { return Hold(); }
    void SetPixels32(const std::vector<Color32>& pixels);
    /// Direct access for fast writers; call Apply (or MarkDirty) after writing.
    Color32* data() { return Written().data(); }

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
    /// The box of the texels that show (alpha above zero; x, y, w, h with y = 0 the bottom row), empty when
    /// none do: drawing the texture leaves the pixels outside it as they were. The whole picture where that
    /// cannot be told (its pixels were freed before it was looked at).
    DirtyRect shownTexels() const;

  private:
    /// The pixels, made again from the source when they were released.
    const std::vector<Color32>& Hold() const;
    /// The pixels about to be written: the source no longer makes them.
    std::vector<Color32>& Written();

    int m_width, m_height;
    mutable std::vector<Color32> m_pixels;
    mutable bool m_held = true;
    Source m_source;
    DirtyRect m_dirty{};
    bool m_hasDirty = false;
    DirtyRect m_applied{};
    mutable DirtyRect m_shown{};
    mutable std::uint64_t m_shownVersion = 0;  // the version m_shown was found for
    std::uint64_t m_version = 1;
    std::uint64_t m_id;
};

}  // namespace engine
