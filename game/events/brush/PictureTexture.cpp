/*
 * Finds the texture a picture currently shows and puts another in its place, for UI pictures and
 * for sprite renderers. Both lookups fall back on SpriteRaster at the sprite's own rectangle size,
 * and both return null when there is no sprite to draw from.
 */
#include "game/events/brush/PictureTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace game {
using namespace engine;

const Texture2D* PictureTexture::OfImage(const GameObject& go) {
    // The RawImage is asked first because ShowOnImage leaves the disabled Image and its sprite on
    // the object; asking that first would return the earlier picture.
    if (auto* raw = go.GetComponent<RawImage>(); raw && raw->texture) return raw->texture.get();
    auto* image = go.GetComponent<Image>();
    if (!image || !image->sprite) return nullptr;
    return SpriteRaster::Get(image->sprite, image->sprite->rect.size());
}

const Texture2D* PictureTexture::OfRenderer(const SpriteRenderer& renderer) {
    if (!renderer.sprite) return nullptr;
    return SpriteRaster::Get(renderer.sprite, renderer.sprite->rect.size());
}

void PictureTexture::ShowOnImage(GameObject& go, std::shared_ptr<Texture2D> texture) {
    auto* raw = go.GetComponent<RawImage>();
    if (!raw) {
        raw = go.AddComponent<RawImage>();
        // The look is copied only when the RawImage is added, so later calls replace just the
        // texture and its rectangle.
        if (auto* image = go.GetComponent<Image>()) {
            raw->color = image->color;
            raw->material = image->material;
            raw->raycastTarget = image->raycastTarget;
            image->SetEnabled(false);
        }
    }
    raw->texture = std::move(texture);
    raw->uvRect = {0, 0, 1, 1};
}

void PictureTexture::ShowOnRenderer(SpriteRenderer& renderer, std::shared_ptr<Texture2D> texture) {
    if (!renderer.sprite) return;
    const Sprite& old = *renderer.sprite;
    // `old` refers to the sprite being replaced, so its values are read while building the new one
    // and must not be used after the assignment.
    renderer.sprite = Sprite::Create(std::move(texture), old.rect, {0.5f, 0.5f}, old.pixelsPerUnit);
}

std::shared_ptr<Texture2D> PictureTexture::Make(int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->filterMode = Texture2D::FilterMode::Bilinear;
    texture->wrapMode = Texture2D::WrapMode::Clamp;
    return texture;
}

}  // namespace game
