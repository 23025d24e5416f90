#pragma once
// The texture a picture shows before the pixel editing components take it over, and how a texture
// drawn by code is shown on a UI picture or a picture renderer.
#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PictureTexture {
  public:
    /// The texture of the UI picture on `go`: its RawImage's (drawn by code) or its Image's sprite; none
    /// when it has neither.
    static const engine::Texture2D* OfImage(const engine::GameObject& go);
    /// The texture of a picture renderer's sprite; none without a sprite.
    static const engine::Texture2D* OfRenderer(const engine::SpriteRenderer& renderer);
    /// Shows `texture` whole on the UI picture of `go`: through its RawImage, or through one added that
    /// takes over the Image's look (UI pictures drawn by code are RawImages).
    static void ShowOnImage(engine::GameObject& go, std::shared_ptr<engine::Texture2D> texture);
    /// Shows `texture` on a picture renderer in place of its sprite, over the sprite's rectangle with the
    /// pivot in the middle; nothing without a sprite.
    static void ShowOnRenderer(engine::SpriteRenderer& renderer, std::shared_ptr<engine::Texture2D> texture);
    /// A new texture of `width` × `height` with bilinear filtering and clamped wrapping.
    static std::shared_ptr<engine::Texture2D> Make(int width, int height);
};

}  // namespace game
