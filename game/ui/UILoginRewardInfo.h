#pragma once
// One day entry of the daily reward popup: the day's gold, a tick for the days taken, and today's gold
// given half a second after the entry is ticked.
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Text.h"

namespace game {

class UILoginRewardInfo : public engine::Behaviour {
  public:
    /// Seconds between today's tick and its gold.
    static constexpr float kRewardWait = 0.5f;

    /// The day's gold.
    engine::Ref<engine::Text> amount;
    /// The tick.
    engine::Ref<engine::GameObject> check;
    /// The entry's place in the row; it stands for day index + 1.
    int index = 0;

    /// Fills the entry for day index + 1, ticks it if taken, and on today's entry plays its animation and
    /// gives the day's gold after kRewardWait.
    void SetInfo(int index);
    /// Whether today's gold is still to be given.
    bool RewardPending() const { return m_rewardPending; }
    /// Gives today's gold at once, without the coin throw, when its wait has not given it yet.
    void GivePendingReward();

    static void Reflect(engine::Fields<UILoginRewardInfo>& f);

  private:
    /// Adds the day's gold to the stored gold; with `throwCoins` the coins fly to the counter.
    void GiveReward(bool throwCoins);

    bool m_rewardPending = false;
    engine::TaskHandle m_wait;
};

}  // namespace game
