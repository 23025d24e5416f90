#pragma once
// How one drawable draws: the command state its material gives (stencil step, sliding texture, clip), its
// tint, whether it shows at all; and laying unit-square triangles onto the screen with it.
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

class Material;

struct DrawLook {
    /// A parallelogram on screen: the unit square's (0, 0) at `origin`, (1, 0) at origin + `across`,
    /// (0, 1) at origin + `up`.
    struct Quad {
        Vector2 origin, across, up;
        Vector2 At(Vector2 p) const { return origin + across * p.x + up * p.y; }
        /// The part of the quad that the unit-square rectangle `r` covers.
        Quad Part(Rect r) const { return {At(r.min()), across * r.width, up * r.height}; }
    };

    DrawCommand state;
    Color tint;
    /// Added to every texture coordinate (the material's texture offset), in whole pixels of the quad drawn.
    Vector2 offset;
    /// False when there is nothing to draw: fully transparent and no stencil writer, or clipped away.
    bool visible = true;

    /// `color` through `material` (none: the colour alone).
    static DrawLook Of(const Material* material, Color color);
    /// Draws only inside `screen` (pixels), within any clip already set.
    void ClipTo(Rect screen);
    /// Appends the triangles `unit` (unit-square points, three a triangle) laid onto `quad`, with texture
    /// coordinates from `uv`; `scratch` is reused storage.
    void Emit(DrawList& list, const Texture2D* texture, const Quad& quad, std::span<const Vector2> unit,
              Rect uv, std::vector<Vertex>& scratch) const;
};

}  // namespace engine
