/*
 * Wipes a sprite's picture to one colour along the pointer's path. Start copies the source pixels
 * into m_Colors and shows a working texture made from them; Update runs a pass whenever the
 * pointer test succeeds, and each pass edits m_Colors, then sends the whole array to the texture.
 */
#include "game/events/RemoveImage.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/events/brush/BrushStamp.h"
#include "game/events/brush/PictureTexture.h"

namespace game {
using namespace engine;

void RemoveImage::Reflect(Fields<RemoveImage>& f) {
    f("zeroAlpha", &RemoveImage::zeroAlpha);
    f("erSize", &RemoveImage::erSize).Range(0, EraseStroke::kMaxSize);
}

void RemoveImage::Start() {
    spriteRend = GetComponent<SpriteRenderer>();
    if (!spriteRend) return;
    const Texture2D* source = PictureTexture::OfRenderer(*spriteRend);
    if (!source) return;
    m_Texture = PictureTexture::Make(source->width(), source->height());
    m_Colors = source->GetPixels32();
    source->ReleasePixels();  // copied: the picture's file makes them again for whoever reads them next
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    PictureTexture::ShowOnRenderer(*spriteRend, m_Texture);
}

void RemoveImage::Update() {
    if (EraseStroke::PointerOn(gameObject(), hit, Drawing)) {
        UpdateTexture();
        // Set only after the pass, so UpdateTexture can still tell the first pass of a stroke from
        // later ones.
        Drawing = true;
    }
}

void RemoveImage::UpdateTexture() {
    if (!m_Texture || !hit) return;
    const int W = m_Texture->width(), H = m_Texture->height();
    const Vector2Int c = EraseStroke::PixelAt(*hit.collider, hit.point, W, H);
    // A new stroke begins as a band from this pixel to itself; otherwise a line would be rubbed
    // from the end of the former stroke.
    if (!Drawing) lastPos = c;
    const Color32 erased = BrushStamp::ToColor32(zeroAlpha);
    EraseStroke::Band(lastPos, c, erSize, W, H, [&](int x, int y) {
        m_Colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(W)] =
            erased;
    });
    lastPos = c;
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
}

}  // namespace game
