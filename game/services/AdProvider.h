#pragma once
// Wraps the rewarded-video service: starts it, keeps one video loaded in advance, shows it and turns the
// service's notifications into a ready answer and a result for the ad manager.
#include <string>

#include "engine/core/FrameTask.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class AdProvider : public SceneSingleton<AdProvider> {
  public:
    void InitAds();
    void InitVideoReward();
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo(Callback1<int> ready, Callback1<int> result);
    engine::FrameTask LoadVideo();

    std::string rewardID;
    Callback1<int> showAdsEnd;
    Callback1<int> readyAdsEnd;
    bool loadvideoReq = false;
    bool redwardSuccess = false;
    int requestVideoCount = 0;
    bool initSuccess = false;

  protected:
    void Start() override;
};

}  // namespace game
