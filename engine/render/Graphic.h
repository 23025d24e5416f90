#pragma once
// Something drawn with a colour: the base of the UI's Image and Text and of the world's SpriteRenderer.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
  public:
    /// Multiplies the sprite or text colour (and the material's).
    Color color;
    /// Whether pointer raycasts can hit it (UI graphics); world renderers leave it off.
    bool raycastTarget = true;
    /// The material it draws with; none: the default.
    std::shared_ptr<Material> material;
    /// A UI graphic is drawn this much bigger about its pivot, for a passing effect (a pressed thing
    /// lifting): its layout, its children, pointer hits and physics keep the plain size.
    float drawScale = 1;

    /// Whether it is laid out and drawn by a Canvas (Image, Text) rather than placed in the world.
    virtual bool isUI() const { return true; }
    /// Its RectTransform, or nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    /// The outermost Canvas above it (itself included), or nullptr.
    Canvas* canvas() const;

    static void Reflect(Fields<Graphic>& f);

  protected:
    Graphic() = default;
};

}  // namespace engine
