/*
 * Lists a graphic's serialisable fields by name and finds its RectTransform and root Canvas afresh
 * on each call, so neither is cached.
 */
#include "engine/render/Graphic.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"

namespace engine {

// drawScale is not listed here.
void Graphic::Reflect(Fields<Graphic>& f) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
    f("material", &Graphic::material);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

}  // namespace engine
