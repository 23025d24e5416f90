#pragma once
// The daily login reward popup: one entry per day of the reward cycle, the days taken ticked and today's
// ticked with its animation before its gold is given.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/ui/UIPopup.h"

namespace game {

class UILoginRewardInfo;

class UIPopupDailyReward : public UIPopup {
  public:
    /// The day entries; entry i stands for day i + 1.
    std::vector<engine::Ref<UILoginRewardInfo>> rewardInfoList;

    /// Fills and ticks every day entry, in order.
    void SetInfo();
    /// The OK button: closes the popup.
    void OnOK();
    /// Gives today's gold if its wait has not yet, and shows the global overlay again.
    void ClosePopup() override;

    static void Reflect(engine::Fields<UIPopupDailyReward>& f);
};

}  // namespace game
