#pragma once
// A UI picture that starts empty and is rubbed under the held pointer, as RemoveImage does; each erased
// pixel is written into the working texture at once. It never finishes.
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
class Graphic;
}  // namespace engine

namespace game {

class RemoveImage2 : public engine::Behaviour {
  public:
    /// The working texture.
    std::shared_ptr<engine::Texture2D> m_Texture;
    /// The picture's pixels, bottom row first (index x + y × width).
    std::vector<engine::Color32> m_Colors;
    /// The last ray cast under the pointer.
    engine::RaycastHit2D hit;
    /// The UI picture (an Image, or the RawImage that shows the working texture).
    engine::Ref<engine::Graphic> spriteRend;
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
    static void Reflect(engine::Fields<RemoveImage2>& f);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
