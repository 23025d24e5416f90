#pragma once
// SDL's software renderer finds a pixel's texel through the product of a corner's texel coordinate and
// eight times the triangle's area in pixels, in 32 bits: a triangle large on screen with a large texture
// overflows it and reads outside the texture (a crash, or stripes of other texels). Such triangles go to
// SDL cut into pieces small enough. The pieces of a triangle are all one size, so a quad's two halves
// meet at the same corners; pieces entirely off the output are dropped.
#include <cstddef>
#include <vector>

struct SDL_Vertex;

namespace engine {

class AreaSplitter {
  public:
    struct Target {
        int texels = 1;               // the texture's larger side (1 without a texture)
        float width = 0, height = 0;  // the output in pixels
    };

    /// Whether any triangle of `v` (`count` a multiple of 3, output pixels) is too large for `target`.
    static bool NeedsSplit(const SDL_Vertex* v, std::size_t count, const Target& target);
    /// Appends the triangles of `v` to `out`, each too large one cut into equal pieces small enough; keeps
    /// `out`'s storage, so a reused vector does not allocate.
    static void Append(const SDL_Vertex* v, std::size_t count, const Target& target,
                       std::vector<SDL_Vertex>& out);

    /// The product SDL keeps in 32 bits, with half of it kept as a margin for its rounding.
    static constexpr double kMaxProduct = 1 << 30;
    /// Halvings of a triangle's sides at most (4^n pieces; pieces off the output are dropped first).
    static constexpr int kMaxLevels = 12;
};

}  // namespace engine
