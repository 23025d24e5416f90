#pragma once
// The lobby's page of gold rewards after a watched reward video: the child taps each to collect it, and the
// page hides once the last has cleared.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/events/TouchToReward.h"

namespace game {

class EventBase;

class UIPageRewardVideo : public engine::Behaviour {
  public:
    /// The rewards under the page in hierarchy order; filled before the page's first frame.
    std::vector<engine::Ref<TouchToReward>> rewardItemList;
    /// Rewards cleared since the page opened.
    std::int32_t completeCount = 0;

    /// Opens the page with every reward ready to tap.
    void ShowPage();
    /// The clear callback of each reward.
    void FinishEvent(EventBase* item);

    static void Reflect(engine::Fields<UIPageRewardVideo>& f);

  protected:
    void Start() override;
};

}  // namespace game
