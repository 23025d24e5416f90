/*
 * Puts a brush mask over a picture and passes the mask's clearing on to the step. SetBrushIndex
 * must run first: it adds the BrushTarget, gives picture and mask the same stencil number and
 * fills the mask's pointList. From then on OnEnable and OnDisable keep the mask's enabled state
 * like the event's own, and OnMaskCleared plays the sounds and reports the clear.
 */
#include "game/events/TouchToBrushTarget.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/ui/Image.h"
#include "game/events/BrushTarget.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

void TouchToBrushTarget::Reflect(Fields<TouchToBrushTarget>& f) {
    f("picture", &TouchToBrushTarget::picture);
    f("brushType", &TouchToBrushTarget::brushType);
    f("clearRatio", &TouchToBrushTarget::clearRatio);
}

void TouchToBrushTarget::SetBrushIndex(int index) {
    if (mask || !picture || !picture->sprite) return;
    mask = gameObject()->AddComponent<BrushTarget>();
    mask->SetInfo(picture.get(), brushType, clearRatio, index, [this] { OnMaskCleared(); });
    GameSetting* setting = GameSetting::instance();
    if (setting && setting->brushTarget) {
        picture->material = std::make_shared<Material>(*setting->brushTarget);
        picture->material->SetFloat("_Stencil", static_cast<float>(index));
    }

    // A mask pixel stands for the picture pixels it covers: it is registered, with the picture's colour,
    // where the middle one of them is not clear.
    const Texture2D* source = SpriteRaster::Get(picture->sprite, picture->sprite->rect.size());
    const int w = mask->m_Texture->width(), h = mask->m_Texture->height();
    mask->m_Colors.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32{});
    if (source)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples the middle of the source pixels under a mask pixel: with w = 4 and a
                // source 8 wide, x = 0 to 3 read columns 1, 3, 5 and 7.
                const Color32 c = source->GetPixel32((2 * x + 1) * source->width() / (2 * w),
                                                     (2 * y + 1) * source->height() / (2 * h));
                if (c.a > 0)
                    mask->m_Colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                   static_cast<std::size_t>(x)] = {c.r, c.g, c.b, 255};
            }
    if (source) source->ReleasePixels();  // read: the picture's file makes them again when needed
    mask->pointList.Register(mask->m_Colors.data(), w, h);
    mask->totalCount = mask->pointList.Count();
    // OnEnable and OnDisable do nothing before the mask exists, so it takes over the event's
    // present state here.
    mask->SetEnabled(enabled());
}

void TouchToBrushTarget::OnEnable() {
    if (mask) mask->SetEnabled(true);
}

void TouchToBrushTarget::OnDisable() {
    if (mask) mask->SetEnabled(false);
}

void TouchToBrushTarget::OnMaskCleared() {
    // The flag lets the sounds and the report happen once, even if the mask calls again.
    if (cleared) return;
    cleared = true;
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    InvokeClear();
}

}  // namespace game
