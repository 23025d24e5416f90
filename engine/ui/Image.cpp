/*
 * Gives Image its reflected fields and enum names, and the two setters that need code. Reflected
 * writes of fillAmount are paired with SetFillAmount, so they meet the same clamp as calls from
 * code.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

namespace engine {

std::span<const EnumEntry> EnumNames(Image::Type) {
    static const EnumEntry names[] = {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}};
    return names;
}

// The numbers follow the enumerators' order in Image.h; a new fill method must be added in both
// places.
std::span<const EnumEntry> EnumNames(Image::FillMethod) {
    static const EnumEntry names[] = {
        {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
    return names;
}

void Image::Reflect(Fields<Image>& f) {
    f("sprite", &Image::sprite);
    f("type", &Image::type);
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    f("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float value) { m_fillAmount = Mathf::Clamp01(value); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Without a sprite the rectangle keeps its current size.
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(sprite->rect.size());
}

}  // namespace engine
