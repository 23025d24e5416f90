#include "game/ui/UIPopupDailyReward.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILoginRewardInfo.h"

namespace game {
using namespace engine;

void UIPopupDailyReward::Reflect(Fields<UIPopupDailyReward>& f) {
    f("rewardInfoList", &UIPopupDailyReward::rewardInfoList);
    f.Method("OnOK", &UIPopupDailyReward::OnOK);
}

void UIPopupDailyReward::SetInfo() {
    for (size_t i = 0; i < rewardInfoList.size(); ++i)
        if (rewardInfoList[i]) rewardInfoList[i]->SetInfo(static_cast<int>(i));
}

void UIPopupDailyReward::OnOK() { OnClosePopup(); }

void UIPopupDailyReward::ClosePopup() {
    // Closed before today's entry has given its gold (its wait ends with the popup): give it now, so the
    // day counted as taken is never a day without its reward.
    for (auto& info : rewardInfoList)
        if (info) info->GivePendingReward();
    UIGlobal::instance()->gameObject()->SetActive(true);
}

}  // namespace game
