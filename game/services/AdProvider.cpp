#include "game/services/AdProvider.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace game {
using namespace engine;

// The service under the provider comes with the reward cartoons; until then no video is ever ready.

void AdProvider::Start() { Object::DontDestroyOnLoad(gameObject()); }

void AdProvider::InitAds() { Debug::Log("InitAds"); }

void AdProvider::InitVideoReward() {}

void AdProvider::RequestRewardBasedVideo() {}

void AdProvider::ShowRewardBasedVideo(Callback1<int> ready, Callback1<int> result) {
    redwardSuccess = false;
    showAdsEnd = std::move(result);
    readyAdsEnd = std::move(ready);
    Debug::Log("Reward based video ad is not ready yet");
    if (readyAdsEnd) readyAdsEnd(0);
}

FrameTask AdProvider::LoadVideo() { co_return; }

}  // namespace game
