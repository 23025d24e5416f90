/*
 * Rubs a UI picture along the pointer's path and logs how long each pass takes. Start keeps the
 * picture's pixels in m_Colors but clears the shown texture, so the two differ from then on, and
 * each pass writes the erased colour to the same pixels of both. Update drives the passes, with
 * Drawing and lastPos joining one to the next.
 */
#include "game/events/RemoveImage2.h"

#include <chrono>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/events/brush/BrushStamp.h"
#include "game/events/brush/PictureTexture.h"

namespace game {
using namespace engine;

void RemoveImage2::Reflect(Fields<RemoveImage2>& f) {
    f("zeroAlpha", &RemoveImage2::zeroAlpha);
    f("erSize", &RemoveImage2::erSize).Range(0, EraseStroke::kMaxSize);
}

void RemoveImage2::Start() {
    const Texture2D* source = PictureTexture::OfImage(*gameObject());
    if (!source) return;
    m_Texture = PictureTexture::Make(source->width(), source->height());
    m_Colors = source->GetPixels32();
    source->ReleasePixels();  // copied: the picture's file makes them again for whoever reads them next
    m_Texture->SetPixels32(m_Colors);
    m_Texture->Apply();
    PictureTexture::ShowOnImage(*gameObject(), m_Texture);
    spriteRend = GetComponent<RawImage>();
    // Starts empty; m_Colors keeps the picture.
    m_Texture->SetPixels32(std::vector<Color32>(m_Colors.size(), Color32{0, 0, 0, 0}));
    m_Texture->Apply();
}

void RemoveImage2::Update() {
    if (EraseStroke::PointerOn(gameObject(), hit, Drawing)) {
        UpdateTexture();
        Drawing = true;
    }
}

void RemoveImage2::UpdateTexture() {
    using Clock = std::chrono::steady_clock;
    if (!m_Texture || !hit) return;
    // A steady clock never runs backwards, so none of the logged differences can be negative.
    const auto begun = Clock::now();
    const int W = m_Texture->width(), H = m_Texture->height();
    const Vector2Int c = EraseStroke::PixelAt(*hit.collider, hit.point, W, H);
    if (!Drawing) lastPos = c;
    const Color32 erased = BrushStamp::ToColor32(zeroAlpha);
    const auto bandBegun = Clock::now();
    const int visited = EraseStroke::Band(lastPos, c, erSize, W, H, [&](int x, int y) {
        m_Colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(W)] =
            erased;
        // Only the band's pixels go to the texture: sending all of m_Colors, as RemoveImage does,
        // would bring the hidden picture into view.
        m_Texture->SetPixel32(x, y, erased);
    });
    const auto bandEnded = Clock::now();
    lastPos = c;
    m_Texture->Apply();
    const auto ended = Clock::now();
    auto seconds = [](Clock::duration d) { return std::to_string(std::chrono::duration<double>(d).count()); };
    // Logs the seconds for the whole pass, for the band alone and for what follows the band, Apply
    // included, then the number Band returned.
    Debug::Log("Update Time " + seconds(ended - begun) + " " + seconds(bandEnded - bandBegun) + " " +
               seconds(ended - bandEnded) + " " + std::to_string(visited));
}

}  // namespace game
