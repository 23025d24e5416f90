#pragma once
// The part of a Filled image that shows, as triangles in the unit square ((0, 0) bottom left, (1, 1) top
// right). Radial fills sweep round their pivot one quarter at a time; each quarter is measured in its own
// box, so a fill of 1/8 of a Radial360 reaches the box's corner whatever the image's aspect.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Image.h"

namespace engine {

class ImageMesh {
  public:
    /// Appends the filled part as triangles (three points each) to `out`: Horizontal from the left (origin
    /// 0) or right (1); Vertical from the bottom (0) or top (1); Radial90 round the corner bottom left,
    /// top left, top right, bottom right (0..3); Radial180 round the centre of the bottom, left, top, right
    /// edge (0..3); Radial360 round the centre starting towards the bottom, right, top, left (0..3).
    /// Radial fills sweep clockwise or not; `amount` is clamped to 0..1.
    static void Fill(Image::FillMethod method, int origin, bool clockwise, float amount,
                     std::vector<Vector2>& out);
    /// Appends the whole unit square as two triangles.
    static void Whole(std::vector<Vector2>& out);
};

}  // namespace engine
