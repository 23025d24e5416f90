/*
 * Walks the provider list by index: each provider gets a ready callback that either ends the
 * search or asks the next one, and a result callback that leads back to the caller. InitAds must
 * run first, as it fills the list. Callbacks hold a Ref to the manager and test it, since they may
 * arrive after it is gone.
 */
#include "game/services/AdManager.h"

#include <utility>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/services/AdProvider.h"

namespace game {
using namespace engine;

void AdManager::Start() { Object::DontDestroyOnLoad(gameObject()); }

void AdManager::InitAds() {
    AdProvider::instance()->InitAds();
    Ref<AdManager> self(this);
    showRewardAdsTypePrioty.emplace_back([self](Callback1<int> ready, Callback1<int> result) {
        if (self) self->ShowRewardVideoAdProvider(std::move(ready), std::move(result));
    });
}

void AdManager::ShowRewardVideo(Callback1<int> showResult, Callback1<int> readyOK) {
    if (showRewardAdsTypePrioty.empty()) {
        if (showResult) showResult(0);
        return;
    }
    RunShowAds(showRewardAdsTypePrioty[0], 0, std::move(showResult), std::move(readyOK));
}

void AdManager::RunShowAds(const ShowAdsFunc& showAds, std::size_t index, Callback1<int> showResult,
                           Callback1<int> readyOK) {
    Ref<AdManager> self(this);
    auto ready = [self, index, showResult, readyOK](int answer) {
        if (answer != 0) {
            if (readyOK) readyOK(1);
            return;
        }
        // With two providers, a 0 from index 0 gives next 1 and asks the second; a 0 from that
        // gives next 2, which ends the search with 0 for both callbacks.
        const std::size_t next = index + 1;
        if (self && next < self->showRewardAdsTypePrioty.size()) {
            // A copy: the provider may register others while it runs.
            const ShowAdsFunc provider = self->showRewardAdsTypePrioty[next];
            self->RunShowAds(provider, next, showResult, readyOK);
            return;
        }
        if (readyOK) readyOK(0);
        if (showResult) showResult(0);
    };
    auto result = [showResult](int answer) {
        if (showResult) showResult(answer);
    };
    showAds(std::move(ready), std::move(result));
}

void AdManager::ShowRewardVideoAdProvider(Callback1<int> ready, Callback1<int> result) {
    Ref<AdManager> self(this);
    AdProvider::instance()->ShowRewardBasedVideo(
        [ready](int answer) {
            if (ready) ready(answer);
        },
        [self, result](int answer) {
            // Only a reward is delayed; other answers go out at once as 0. If the manager is gone
            // no task can be started, so a reward is then passed on directly.
            if (answer == 1 && self) {
                self->StartTask(self->ShowVideoEnd(result));
                return;
            }
            if (result) result(answer == 1 ? 1 : 0);
        });
}

// Takes the callback by value so that the coroutine still owns it after the wait.
FrameTask AdManager::ShowVideoEnd(Callback1<int> result) {
    co_await Seconds{kVideoEndWait};
    if (result) result(1);
}

}  // namespace game
