#pragma once
// A UI graphic that shows a sprite in its rectangle: whole, or partly filled for progress and timers.
#include <memory>
#include <span>

#include "engine/core/EnumNames.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    /// How a Filled image fills: along an axis, or sweeping round a corner, an edge or the centre.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    friend std::span<const EnumEntry> EnumNames(Type);
    friend std::span<const EnumEntry> EnumNames(FillMethod);

    /// What it shows; none: a plain rectangle in `color`.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
    /// 0 bottom left, 1 top left, 2 top right, 3 bottom right; Radial180 the edge 0 bottom, 1 left, 2 top,
    /// 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial fills sweep clockwise.
    bool fillClockwise = true;
    /// Keeps the sprite's aspect inside the rectangle.
    bool preserveAspect = false;

    /// How much of a Filled image shows, 0..1.
    float fillAmount() const { return m_fillAmount; }
    /// Sets the fill, clamped to 0..1.
    void SetFillAmount(float value);
    /// Sizes the rectangle to the sprite's natural size in pixels (one UI unit per pixel).
    void SetNativeSize();

    static void Reflect(Fields<Image>& f);

  private:
    float m_fillAmount = 1;
};

}  // namespace engine
