#pragma once
// While a tool rests on a picture, a second picture laid over it fades in; the event clears when the fade
// is nearly complete. Touch targets finish at the first contact and when the fade completes.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameTask.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"
#include "game/stage/EventBase.h"

namespace game {

class TouchTarget;

class TouchToAlpha : public EventBase {
  public:
    /// The picture that fades in.
    engine::Ref<engine::Image> after;
    /// Seconds of contact for the complete fade.
    float changeTime = 0;
    /// Finished at the first contact.
    std::vector<engine::Ref<TouchTarget>> startTouchTargetList;
    /// Finished when the fade completes.
    std::vector<engine::Ref<TouchTarget>> finishTouchTargetList;
    /// Accumulated contact time over all contacts; never reset.
    float collisionTime = 0;
    /// The colour of `after` at creation; its alpha is the fade's goal.
    engine::Color finishColor;
    /// The fade has completed.
    bool finish = false;

    /// One wait after completion, `after` shows the goal alpha exactly.
    engine::FrameTask ClearRamain();

    static void Reflect(engine::Fields<TouchToAlpha>& f);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

  private:
    void FinishTargets(std::vector<engine::Ref<TouchTarget>>& list);
    void SetAfterAlpha(float alpha);
};

}  // namespace game
