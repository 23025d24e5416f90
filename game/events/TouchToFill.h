#pragma once
// A picture filled (or emptied) by a touching tool or by taps, in steps or at a rate, until it comes close
// to its goal; it can hold an animation at the pose of the fill and plays a success effect at the end.
#include "engine/anim/Animation.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"
#include "game/events/FillTriggerType.h"
#include "game/events/FillType.h"
#include "game/input/BaseTouchMove.h"
#include "game/stage/EventBase.h"

namespace game {

class TouchToFill : public EventBase {
  public:
    /// The image whose fill amount changes.
    engine::Ref<engine::Image> targetImage;
    /// When a touching tool fills.
    FillTriggerType triggerType = FillTriggerType::collisionStart;
    /// Step or rate.
    FillType fillType = FillType::discrete;
    /// Taps do not fill; only tools do.
    bool runByTool = false;
    /// Fill amount set at creation.
    float startFillAmount = 0;
    /// The goal.
    float endFillAmount = 0;
    /// Step (discrete) or rate per second (continuous); negative empties the image.
    float fillAmount = 0.2f;
    /// Held at the pose of the current fill, when set.
    engine::Ref<engine::Animation> animationTargetWithFill;
    /// Template of the effect shown at completion, when set.
    engine::Ref<engine::GameObject> successEffect;
    /// The goal has been reached; further fills are ignored.
    bool cleared = false;
    /// The hidden copy of successEffect, played at completion.
    engine::Ref<engine::GameObject> effectCreate;
    /// The pointer relay of this object.
    engine::Ref<BaseTouchMove> touchMove;

    /// One fill; ignored while disabled or cleared.
    void Fill();
    /// Continuous fills: one wait after completion the image shows the goal exactly.
    engine::FrameTask ClearRamain();

    static void Reflect(engine::Fields<TouchToFill>& f);

  protected:
    void Awake() override;

  private:
    void OnTouchDown(engine::Vector3 screen);
    void HoldPose(float fill);
};

}  // namespace game
