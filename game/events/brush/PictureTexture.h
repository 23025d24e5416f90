#pragma once
// The texture a picture shows before the pixel editing components take it over, and how a texture
// drawn by code is shown on a UI picture.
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
    /// takes over the Image's look (the engine's Image shows sprite files only).
    static void ShowOnImage(engine::GameObject& go, std::shared_ptr<engine::Texture2D> texture);
    /// A new texture of `width` × `height` with bilinear filtering and clamped wrapping.
    static std::shared_ptr<engine::Texture2D> Make(int width, int height);
};

}  // namespace game
