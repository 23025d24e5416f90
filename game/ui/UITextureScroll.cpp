/*
 * Each late update adds speed times the frame time to a running offset and hands it to the Image's
 * material, if Awake found one.
 */
#include "game/ui/UITextureScroll.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"

namespace game {
using namespace engine;

void UITextureScroll::Reflect(Fields<UITextureScroll>& f) { f("speed", &UITextureScroll::speed); }

void UITextureScroll::Awake() {
    if (auto* image = GetComponent<Image>()) mat = image->material;
}

void UITextureScroll::LateUpdate() {
    scroll = scroll + speed * Time::deltaTime;
    if (mat) mat->SetTextureOffset(kTexture, scroll);
}

}  // namespace game
