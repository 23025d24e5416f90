#pragma once
// A world-space picture rubbed away under the held pointer; each frame's movement is joined to the previous
// one, so a fast stroke leaves a continuous band. It never finishes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Texture2D.h"
#include "game/events/brush/EraseStroke.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class RemoveImage : public engine::Behaviour {
  public:
    /// The working texture.
    std::shared_ptr<engine::Texture2D> m_Texture;
    /// The picture's pixels, bottom row first (index x + y × width).
    std::vector<engine::Color32> m_Colors;
    /// The last ray cast under the pointer.
    engine::RaycastHit2D hit;
    /// The picture renderer.
    engine::Ref<engine::SpriteRenderer> spriteRend;
    /// The colour erasing writes.
    engine::Color zeroAlpha{0, 0, 0, 0};
    /// The eraser radius in texture pixels.
    std::int32_t erSize = 0;
    /// The texture pixel of the previous pass.
    Vector2Int lastPos;
    /// A stroke is under way.
    bool Drawing = false;

    /// One erase pass at the point in `hit`: the band from lastPos to the pixel there.
    void UpdateTexture();

    /// The configuration fields, for scene files.
    static void Reflect(engine::Fields<RemoveImage>& f);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
