#pragma once
// Drag one object to several targets in any order: each drop near a remaining target ticks it off; when
// none remain the object disappears. Not one of a step's events: it is enabled from its creation.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/EventBase.h"

namespace game {

class BaseTouchMove;

class TouchToPoints : public EventBase {
  public:
    /// The targets to visit.
    std::vector<engine::Ref<engine::GameObject>> target;
    /// A target counts as reached when the planar distance to it is below this, world units.
    float destroyDistance = 1;
    /// Show the near-a-target swelling.
    bool useSuccessScale = true;
    /// Factor on the object's scale while it is near a remaining target.
    float successScaleValue = 1.5f;

    /// Own local scale at creation.
    engine::Vector3 initScale;
    /// The targets still to visit, in the order of `target`.
    std::vector<engine::Ref<engine::GameObject>> targetList;
    engine::Ref<BaseTouchMove> touchMove;

    /// The drop: ticks off the first remaining target in range; hides the object after the last.
    void CheckToPoint();

    static void Reflect(engine::Fields<TouchToPoints>& f);

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// The first remaining target whose planar distance is below destroyDistance, or targetList.end().
    std::vector<engine::Ref<engine::GameObject>>::iterator FindNear();
};

}  // namespace game
