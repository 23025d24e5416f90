#pragma once
// Wraps the rewarded-video service: starts it, keeps one video loaded in advance, shows it and turns the
// service's notifications into a ready answer and a result for the ad manager.
#include <memory>
#include <string>

#include "engine/core/FrameTask.h"
#include "engine/sdk/RewardedVideo.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class AdProvider : public SceneSingleton<AdProvider> {
  public:
    /// Seconds from the service's start, and from each close, to the next load.
    static constexpr float kLoadVideoWait = 1;

    void InitAds();
    void InitVideoReward();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo(Callback1<int> ready, Callback1<int> result);
    engine::FrameTask LoadVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    std::string rewardID;
    std::shared_ptr<engine::RewardedVideoAd> rewardBasedVideo;
    Callback1<int> showAdsEnd;
    Callback1<int> readyAdsEnd;
    bool loadvideoReq = false;
    bool redwardSuccess = false;
    int requestVideoCount = 0;
    bool initSuccess = false;

  protected:
    void Awake() override;
};

}  // namespace game
