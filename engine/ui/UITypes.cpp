/*
 * Connects the camera, rendering and UI classes to two tables: TypeRegistry, which gets each class
 * with its base and a name, and AnimationBindings, which gets setter functions keyed by property
 * name. Each setter takes an object and a float, looks up the component it needs on that object
 * and returns false when there is none.
 */
#include "engine/ui/UITypes.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// The channel is a template argument, so each instantiation is a plain function with nothing
// captured. The value is stored as given, with no clamping to a range.
template <float Color::*Channel>
bool SetColorChannel(GameObject* go, float value) {
    auto* g = go->GetComponent<Graphic>();
    if (!g) return false;
    g->color.*Channel = value;
    return true;
}

bool SetFillAmount(GameObject* go, float value) {
    auto* image = go->GetComponent<Image>();
    if (!image) return false;
    image->SetFillAmount(value);
    return true;
}
}  // namespace

void UITypes::Register() {
    TypeRegistry::Register<Camera, Behaviour>("Camera");
    // Graphic is registered ahead of SpriteRenderer, Image and Text, which name it as their base.
    TypeRegistry::Register<Graphic, Behaviour>("Graphic");
    TypeRegistry::Register<SpriteRenderer, Graphic>("SpriteRenderer");
    TypeRegistry::Register<MeshRenderer, Behaviour>("MeshRenderer");
    TypeRegistry::Register<Canvas, Behaviour>("Canvas");
    TypeRegistry::Register<Image, Graphic>("Image");
    TypeRegistry::Register<Text, Graphic>("Text");
    TypeRegistry::Register<Button, Behaviour>("Button");
    TypeRegistry::Register<ScrollRect, Behaviour>("ScrollRect");
    TypeRegistry::Register<EventSystem, Behaviour>("EventSystem");

    AnimationBindings::Register("color.r", SetColorChannel<&Color::r>);
    AnimationBindings::Register("color.g", SetColorChannel<&Color::g>);
    AnimationBindings::Register("color.b", SetColorChannel<&Color::b>);
    AnimationBindings::Register("color.a", SetColorChannel<&Color::a>);
    AnimationBindings::Register("fillAmount", SetFillAmount);
}

}  // namespace engine
