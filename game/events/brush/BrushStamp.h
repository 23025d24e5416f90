#pragma once
// The circle stamps of a brush pass: every registered pixel of a stamp's window whose corner lies within
// its circle is written and taken out of the pixel map, stamp by stamp. The stamps of a pass are measured
// first, so that the memory they write is asked for well ahead. Reused from pass to pass.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture2D.h"
#include "game/events/brush/BrushPointList.h"

namespace game {

class BrushStamp {
  public:
    /// Where the picture's pixels lie: the world position of its lower-left corner and its world size.
    struct Frame {
        engine::Vector2 corner;
        engine::Vector2 size;
    };
    /// A pixel box that grows by the pixels written.
    struct Box {
        int xmin = 1 << 30, ymin = 1 << 30, xmax = -1, ymax = -1;
        /// Grows the box to take in pixel (x, y).
        void Add(int x, int y);
        /// Whether no pixel was added.
        bool empty() const { return xmax < 0; }
        /// Marks the box on `texture` for its next upload.
        void MarkOn(engine::Texture2D& texture) const;
    };
    /// The pixel window [xmin, xmax) × [ymin, ymax) of a stamp.
    struct Window {
        int xmin, xmax, ymin, ymax;
    };

    /// The window of a stamp whose centre lies `u` from the picture's lower-left corner, on a `size` world
    /// units picture of `width` × `height` pixels: the centre pixel (truncated toward zero) ± the half-size
    /// (rx, ry) in pixels, clamped into the picture and floored.
    static Window WindowAt(engine::Vector2 u, engine::Vector2 size, int width, int height, float rx,
                           float ry);
    /// A colour as texture bytes.
    static engine::Color32 ToColor32(engine::Color c);

    /// Adds a stamp: the pixels of `window` whose corner (frame.corner + frame.size × pixel / texture
    /// size) lies at most sqrt(`radiusSquared`) from `centre`. With `colours`, their stored colours are
    /// going to be read too.
    void Add(const engine::Texture2D& texture, const BrushPointList& points, const Frame& frame,
             engine::Vector2 centre, Window window, float radiusSquared, bool colours);
    /// Adds a washing sweep: the circle of world radius `radius` moved from `from` to `to` (both in the
    /// picture's frame), pixels taken by their centres. Its rim, the outer `rim` of the radius, takes a
    /// pixel only where the pixel's own fixed threshold (Threshold) lets it: a pixel at distance d is
    /// taken when d <= radius - rim x threshold, so the edge is soft and uneven, the same for every pass,
    /// and a pixel left in the rim is taken by a later pass that comes closer.
    void AddSweep(const engine::Texture2D& texture, const BrushPointList& points, const Frame& frame,
                  engine::Vector2 from, engine::Vector2 to, float radius, float rim, std::uint32_t seed,
                  bool colours);
    /// The fixed rim threshold of pixel (x, y) in [0, 1): blotches a few pixels wide with a fine grain in
    /// them, from `seed`.
    static float Threshold(int x, int y, std::uint32_t seed);
    /// The side of the square the thresholds repeat over.
    static constexpr int kTile = 128;

    /// Writes the pixels of the stamps added, in their order, that are still in `points`, and takes them
    /// out: `eraseColor` when given, else each pixel's stored colour, by its stored alpha alone, since
    /// `texture` holds the stored red, green and blue of every pixel still in `points` (the appearing
    /// picture starts so, and a pixel is written once). Grows `written`; forgets the stamps.
    /// With `mask`, for a texture that does not hold the stored colours: `eraseColor` goes into every pixel
    /// of the stamps, registered or not, and an appearing pixel gets its whole stored colour.
    void Paint(engine::Texture2D& texture, BrushPointList& points, const engine::Color32* eraseColor,
               Box& written, bool mask = false);

    /// Writes `c` into `n` pixels from `dst` on.
    static void Fill(engine::Color32* dst, int n, engine::Color32 c);

  private:
    struct Span {
        int y, x0, x1;
    };
    std::vector<float> m_columnDistance;  // the squared x distance of each window column
    std::vector<Span> m_spans;            // the stretch of each row inside each circle, stamp by stamp
    std::vector<std::uint8_t> m_rimTile;  // Threshold over a kTile-pixel square, in 256ths, for m_rimSeed
    std::uint32_t m_rimSeed = 0;
    float m_reach2[256];  // per 256th of threshold: the squared reach of the sweep being added
    void AddSpan(const engine::Color32* pixels, const BrushPointList& points, int W, Span span, bool colours);
};

}  // namespace game
