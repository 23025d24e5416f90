#pragma once
// A reward object: a tap plays its disappear clip, adds gold to the purse and throws coins to the gold
// counter; it clears when the clip is over. Used in steps and on the lobby's reward-video page.
#include <cstdint>

#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"
#include "game/stage/EventBase.h"

namespace game {

class TouchToReward : public EventBase, public engine::IPointerDownHandler {
  public:
    /// The clip on this object's animation that plays when the reward is taken.
    static constexpr const char* kDisappearClip = "Reward_Disappear_01";

    /// Gold granted per tap.
    std::int32_t rewardAmount = 0;
    /// Where the thrown coins start; this object when absent.
    engine::Ref<engine::GameObject> goldStartPos;
    /// Tapped already.
    bool complete = false;

    /// Back to ready: the disappear clip shows its first frame and the image takes taps again.
    void InitState();
    /// Grants the gold and throws the coins.
    void AddGold();
    /// The tap: takes the reward once.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<TouchToReward>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetImageHits(bool on);
};

}  // namespace game
