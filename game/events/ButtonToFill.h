#pragma once
// A plain button fill: every released tap adds one fixed step to a picture's fill until it comes close to
// the goal.
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"
#include "game/stage/EventBase.h"

namespace game {

class BaseTouchMove;

class ButtonToFill : public EventBase {
  public:
    /// The image whose fill amount grows (or shrinks).
    engine::Ref<engine::Image> targetImage;
    /// Fill shown when the step starts.
    float startFillAmount = 0;
    /// The goal.
    float endFillAmount = 0;
    /// The step of one tap; negative empties the image.
    float fillAmount = 0.2f;
    /// The goal has been reached; further taps are ignored.
    bool cleared = false;
    engine::Ref<BaseTouchMove> touchMove;

    static void Reflect(engine::Fields<ButtonToFill>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnTouchUp(engine::Vector3 screen);
};

}  // namespace game
