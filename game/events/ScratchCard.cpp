/*
 * Decides when a rubbed picture is done by sampling a grid of its pixel array. LateUpdate compares
 * the share from Rubbed with clearRatio and, once it is reached, fills the scratch event and shows
 * the reveal object. Nothing is measured while that event is absent or disabled, or after cleared
 * is set.
 */
#include "game/events/ScratchCard.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/data/Fields.h"
#include "game/events/RemoveImage.h"
#include "game/events/RemoveImage2.h"
#include "game/events/TouchToFill.h"
#include "game/events/brush/BrushStamp.h"

namespace game {
using namespace engine;

namespace {
// The grid of sample pixels of a `width` × `height` picture whose colour is `rubbed`.
float Share(const std::vector<Color32>& colors, int width, int height, Color rubbed, int samples) {
    // An empty or short array counts as nothing rubbed, as the loop below indexes the full
    // picture.
    if (width <= 0 || height <= 0 || colors.size() < static_cast<std::size_t>(width * height)) return 0;
    const Color32 erased = BrushStamp::ToColor32(rubbed);
    const int n = std::max(samples, 1);
    int hit = 0;
    // With width 100 and 16 samples, x takes the values 3, 9, 15 and so on up to 96, so it stays
    // below the width.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Cell centres, so the border pixels a finger hardly reaches weigh no more than the middle.
            const int x = (2 * i + 1) * width / (2 * n), y = (2 * j + 1) * height / (2 * n);
            if (colors[static_cast<std::size_t>(x + y * width)] == erased) ++hit;
        }
    return static_cast<float>(hit) / static_cast<float>(n * n);
}
}  // namespace

void ScratchCard::Reflect(Fields<ScratchCard>& f) {
    f("card", &ScratchCard::card);
    f("scratch", &ScratchCard::scratch);
    f("reveal", &ScratchCard::reveal);
    f("clearRatio", &ScratchCard::clearRatio);
    f("samples", &ScratchCard::samples).Range(1, 256);
}

float ScratchCard::Rubbed() const {
    if (!card) return 0;
    // The texture is set in the component's Start, so a card that has not started yet measures 0.
    if (auto* ui = card->GetComponent<RemoveImage2>(); ui && ui->m_Texture)
        return Share(ui->m_Colors, ui->m_Texture->width(), ui->m_Texture->height(), ui->zeroAlpha, samples);
    if (auto* world = card->GetComponent<RemoveImage>(); world && world->m_Texture)
        return Share(world->m_Colors, world->m_Texture->width(), world->m_Texture->height(), world->zeroAlpha,
                     samples);
    return 0;
}

void ScratchCard::LateUpdate() {
    if (cleared || !scratch || !scratch->enabled()) return;
    // With 16 samples a side there are 256 points, so a clearRatio of 0.5 needs 128 of them.
    if (Rubbed() < clearRatio) return;
    cleared = true;
    scratch->Fill();
    if (reveal) {
        reveal->SetActive(true);
        if (auto* anim = reveal->GetComponent<Animation>()) anim->Play();
    }
}

}  // namespace game
