#pragma once
// A UI graphic that shows a texture drawn by code (a video frame, a painted picture) in its rectangle.
#include <memory>

#include "engine/core/Rect.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Graphic.h"

namespace engine {

class Texture2D;

class RawImage : public Graphic {
  public:
    /// What it shows; none: a plain rectangle in `color`. Writers change its pixels and call Apply.
    std::shared_ptr<Texture2D> texture;
    /// The part of the texture shown, in texture coordinates (0..1, v = 0 at the bottom row).
    Rect uvRect{0, 0, 1, 1};

    static void Reflect(Fields<RawImage>& f);
};

}  // namespace engine
