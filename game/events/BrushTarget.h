#pragma once
// A paintable mask for another picture: a quarter-resolution image drawn with the stage's stencil-writing
// brush material under a given stencil number, with a trigger area, painted wherever a circle collider
// rests on it. Paints, clears and finishes like TouchToBrush, one stamp per contact, and reports its clear
// through a plain callback.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Texture2D.h"
#include "game/events/BrushType.h"
#include "game/events/brush/BrushPointList.h"
#include "game/events/brush/BrushStamp.h"
#include "game/foundation/Callback.h"

namespace engine {
class Collider2D;
class Graphic;
}  // namespace engine

namespace game {

class BrushTarget : public engine::Behaviour {
  public:
    /// Erase or appear.
    BrushType brushType = BrushType::Erase;
    /// Cleared when fewer than clearRatio x totalCount registered pixels remain.
    float clearRatio = 0.1f;
    /// The mask, a quarter of the picture's resolution, made by SetInfo.
    std::shared_ptr<engine::Texture2D> m_Texture;
    /// The colours a caller registers mask pixels from; pointList reads their red, green and blue here.
    std::vector<engine::Color32> m_Colors;
    /// The registered mask pixels not touched yet, with their colours; none after SetInfo.
    BrushPointList pointList;
    /// Pixels registered at set-up.
    std::int32_t totalCount = 0;
    /// The mask is cleared; painting stops.
    bool cleared = false;
    /// The colour an erased pixel receives.
    engine::Color setColor{0, 0, 0, 0};
    /// Called once when the mask is cleared; may be none.
    Callback clearCallback;

    /// Sets up the mask of `picture` (an Image or a RawImage) with stencil number `stencilIndex`;
    /// `finish` is called at clearing. Before the first contact.
    void SetInfo(engine::Graphic* picture, BrushType brushType, float clearRatio, int stencilIndex,
                 Callback finish);
    /// One stamp of world radius `radius2` at `point`; `radius` is the circle's own radius, which sizes
    /// the pixel window.
    void UpdateTexture(engine::Vector3 point, float radius, float radius2);
    /// Finishes the remaining pixels over about half a second of game time.
    engine::FrameTask ClearRamain();
    /// A readable copy of any texture; logs how long the copy took.
    static std::shared_ptr<engine::Texture2D> duplicateTexture(const engine::Texture2D& source);

    /// The configuration fields, for scene files.
    static void Reflect(engine::Fields<BrushTarget>& f);

  protected:
    void OnTriggerStay2D(engine::Collider2D* other) override;

  private:
    engine::Color32 SetColor32() const { return BrushStamp::ToColor32(setColor); }

    BrushStamp m_stamps;
};

}  // namespace game
