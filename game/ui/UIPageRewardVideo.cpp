/*
 * Runs a round of tap rewards. Start collects the rewards and hooks their clear callbacks,
 * ShowPage resets the count and each reward, and FinishEvent hides the page when the count reaches
 * the list's size.
 */
#include "game/ui/UIPageRewardVideo.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void UIPageRewardVideo::Reflect(Fields<UIPageRewardVideo>& f) {
    f("completeCount", &UIPageRewardVideo::completeCount);
    f.Method("ShowPage", &UIPageRewardVideo::ShowPage);
}

void UIPageRewardVideo::Start() {
    Ref<UIPageRewardVideo> self(this);
    for (TouchToReward* item : gameObject()->GetComponentsInChildren<TouchToReward>(true)) {
        item->SetClearCallback([self](EventBase* cleared) {
            if (self) self->FinishEvent(cleared);
        });
        rewardItemList.emplace_back(item);
    }
}

void UIPageRewardVideo::ShowPage() {
    // The last finished round left the count at the full size; without this reset the equality
    // test in FinishEvent would not match again.
    completeCount = 0;
    gameObject()->SetActive(true);
    for (auto& item : rewardItemList)
        if (item) item->InitState();
}

void UIPageRewardVideo::FinishEvent(EventBase* /*item*/) {
    completeCount += 1;
    if (completeCount == static_cast<std::int32_t>(rewardItemList.size())) gameObject()->SetActive(false);
}

}  // namespace game
