#pragma once
// The step's event for a brush mask: a picture shows only where a brush has painted its mask in. It sets up
// a BrushTarget on its own object over the picture (same place and size), registers the mask pixels that
// lie on the picture, and reports to its step when the mask is cleared. The mask draws before the picture.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/events/BrushType.h"
#include "game/stage/EventBase.h"

namespace engine {
class Image;
}

namespace game {

class BrushTarget;

class TouchToBrushTarget : public EventBase {
  public:
    /// The picture painted in; it draws only where its mask is painted.
    engine::Ref<engine::Image> picture;
    /// Appear paints the picture in; Erase paints it away.
    BrushType brushType = BrushType::Appear;
    /// Cleared when fewer than clearRatio x the registered mask pixels remain.
    float clearRatio = 0.3f;
    /// The mask was cleared.
    bool cleared = false;
    /// The mask, made by SetBrushIndex.
    engine::Ref<BrushTarget> mask;

    /// Makes the mask with stencil number `index` and registers its pixels; its step calls this once.
    void SetBrushIndex(int index);

    static void Reflect(engine::Fields<TouchToBrushTarget>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnMaskCleared();
};

}  // namespace game
