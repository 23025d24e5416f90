#pragma once
// SDL_RenderGeometry refuses texture coordinates outside [0, 1] and has no wrap modes, so triangles that
// reach outside are cut along the tile edges first: a repeating texture shifts each piece back into the
// first tile, a clamped one pins the outside pieces to the edge texels.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class UvSplitter {
  public:
    /// Whether any of `count` vertices has texture coordinates outside [0, 1] (beyond rounding).
    static bool NeedsSplit(const Vertex* v, std::uint32_t count);
    /// Appends the triangles of `v` (`count` a multiple of 3) to `out`, cut so every piece's texture
    /// coordinates lie in [0, 1]; a repeating quad that is an axis-aligned rectangle of the texture is cut
    /// into such rectangles, each a quad again. Keeps `out`'s storage, so a reused vector does not allocate.
    static void Append(const Vertex* v, std::uint32_t count, bool repeat, std::vector<Vertex>& out);
    /// Tiles one triangle may cover before it is clamped instead of repeated (keeps a stray uv cheap).
    static constexpr int kMaxTiles = 4096;
};

}  // namespace engine
