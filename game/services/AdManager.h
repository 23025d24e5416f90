#pragma once
// The one entry point for rewarded videos: an ordered list of providers, each asked in turn until one has a
// video ready. Answers are ints: ready 1 (a video is shown) or 0 (none was ready); result 1 (watched to its
// reward) or 0 (no reward).
#include <cstddef>
#include <vector>

#include "engine/core/FrameTask.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

/// A provider: asked with a ready and a result callback.
using ShowAdsFunc = std::function<void(Callback1<int> ready, Callback1<int> result)>;

class AdManager : public SceneSingleton<AdManager> {
  public:
    /// Starts the provider under the list and registers it; called once at start-up.
    void InitAds();
    /// `readyOK` gets the ready answer, `showResult` the result; either may be empty.
    void ShowRewardVideo(Callback1<int> showResult, Callback1<int> readyOK);
    void RunShowAds(const ShowAdsFunc& showAds, std::size_t index, Callback1<int> showResult,
                    Callback1<int> readyOK);
    /// The provider function of `AdProvider`: a watched video's result arrives 0.3 s after the close.
    void ShowRewardVideoAdProvider(Callback1<int> ready, Callback1<int> result);
    engine::FrameTask ShowVideoEnd(Callback1<int> result);

    std::vector<ShowAdsFunc> showRewardAdsTypePrioty;

    static constexpr float kVideoEndWait = 0.3f;

  protected:
    void Start() override;
};

}  // namespace game
