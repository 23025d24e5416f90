#pragma once
// Draws a sprite in the world at its object's transform.
#include <memory>

#include "engine/core/Rect.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Graphic.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Graphic {
  public:
    SpriteRenderer() { raycastTarget = false; }

    /// What it draws; none draws nothing.
    std::shared_ptr<Sprite> sprite;
    /// Higher draws later (on top); equal orders draw in hierarchy order.
    int sortingOrder = 0;
    /// Mirrors the sprite about its pivot.
    bool flipX = false;
    bool flipY = false;

    bool isUI() const override { return false; }
    /// The drawn box in world units, or a zero box at the position when there is no sprite.
    Bounds bounds() const;

    static void Reflect(Fields<SpriteRenderer>& f);
};

}  // namespace engine
