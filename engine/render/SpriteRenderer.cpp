/*
 * Names a sprite renderer's fields for reflection and finds its sprite's world box by taking the
 * local corners through the object's transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {

void SpriteRenderer::Reflect(Fields<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("sortingOrder", &SpriteRenderer::sortingOrder);
    f("flipX", &SpriteRenderer::flipX);
    f("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::bounds() const {
    Vector3 pos = transform()->position();
    if (!sprite) return {pos, {}};
    Bounds local = sprite->bounds();
    // Mirroring negates only the centre: a box from 1 to 3 becomes one from -3 to -1.
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    Vector3 corners[4] = {
        local.min(), {local.min().x, local.max().y, 0}, local.max(), {local.max().x, local.min().y, 0}};
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vector3 lo{1e30f, 1e30f, pos.z}, hi{-1e30f, -1e30f, pos.z};
    for (Vector3 c : corners) {
        Vector3 w = transform()->TransformPoint({c.x, c.y, 0});
        lo = {std::fmin(lo.x, w.x), std::fmin(lo.y, w.y), pos.z};
        hi = {std::fmax(hi.x, w.x), std::fmax(hi.y, w.y), pos.z};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
