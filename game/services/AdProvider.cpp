/*
 * Runs a cycle of loading, showing and closing one rewarded video. Initialisation hooks up the
 * service's notifications and schedules the first load; each close schedules the next. A show
 * request stores its two callbacks, answers ready immediately and leaves the result to the close
 * notification. loadvideoReq keeps a second load from starting while one is pending.
 */
#include "game/services/AdProvider.h"

#include <sstream>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/system/Settings.h"

namespace game {
using namespace engine;

void AdProvider::Awake() {
    if (!Init()) return;
    rewardID = Settings::AdUnitId();
}

void AdProvider::InitAds() {
    Debug::Log("InitAds");
    Ref<AdProvider> self(this);
    RewardedVideoService::Initialize([self](const std::string& status) {
        if (!self) return;
        Debug::Log("Ads initialised: " + status);
        // Must be set before the load runs, since RequestRewardBasedVideo would otherwise start
        // the initialisation again.
        self->initSuccess = true;
        self->InitVideoReward();
        self->StartTask(self->LoadVideo());
    });
    Object::DontDestroyOnLoad(gameObject());
}

void AdProvider::InitVideoReward() {
    rewardBasedVideo = RewardedVideoService::Instance();
    // The handlers stay on the service's ad object, so each one checks that this provider still
    // exists.
    Ref<AdProvider> self(this);
    rewardBasedVideo->onAdLoaded = [self] {
        if (self) self->HandleRewardBasedVideoLoaded();
    };
    rewardBasedVideo->onAdFailedToLoad = [self](const std::string& message) {
        if (self) self->HandleRewardBasedVideoFailedToLoad(message);
    };
    rewardBasedVideo->onAdOpening = [self] {
        if (self) self->HandleRewardBasedVideoOpened();
    };
    rewardBasedVideo->onAdStarted = [self] {
        if (self) self->HandleRewardBasedVideoStarted();
    };
    rewardBasedVideo->onAdRewarded = [self](double amount, const std::string& type) {
        if (self) self->HandleRewardBasedVideoRewarded(amount, type);
    };
    rewardBasedVideo->onAdClosed = [self] {
        if (self) self->HandleRewardBasedVideoClosed();
    };
    rewardBasedVideo->onAdLeavingApplication = [self] {
        if (self) self->HandleRewardBasedVideoLeftApplication();
    };
}

FrameTask AdProvider::LoadVideo() {
    co_await Seconds{kLoadVideoWait};
    // A fresh cycle starts with no failures counted, which allows it one retry.
    requestVideoCount = 0;
    RequestRewardBasedVideo();
}

void AdProvider::RequestRewardBasedVideo() {
    // Nothing is requested here before initialisation; its completion schedules a load by itself.
    if (!initSuccess) {
        InitAds();
        return;
    }
    if (loadvideoReq) return;
    const AdRequest request =
        AdRequest::Builder().AddTestDevice("SIMULATOR").AddTestDevice(Settings::TestDeviceId()).Build();
    rewardBasedVideo->LoadAd(request, rewardID);
    loadvideoReq = true;
}

void AdProvider::HandleRewardBasedVideoLoaded() {
    Debug::Log("HandleRewardBasedVideoLoaded event received");
    requestVideoCount = 0;
    loadvideoReq = false;
}

void AdProvider::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    requestVideoCount += 1;
    loadvideoReq = false;
    // The first failure makes the count 1 and retries at once; a second makes it 2 and stops. The
    // count returns to 0 on a successful load or when LoadVideo runs.
    if (requestVideoCount <= 1) RequestRewardBasedVideo();
}

void AdProvider::ShowRewardBasedVideo(Callback1<int> ready, Callback1<int> result) {
    // Cleared for each show, so an earlier reward cannot count for this one.
    redwardSuccess = false;
    showAdsEnd = std::move(result);
    readyAdsEnd = std::move(ready);
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        Debug::Log("Reward based video ad show");
        rewardBasedVideo->Show();
        if (readyAdsEnd) readyAdsEnd(1);
        return;
    }
    Debug::Log("Reward based video ad is not ready yet");
    // Asks for a video for a later attempt; this one is still answered 0. The result callback is
    // not called here, as the manager reports the 0 itself once its providers run out.
    if (!loadvideoReq) RequestRewardBasedVideo();
    if (readyAdsEnd) readyAdsEnd(0);
}

void AdProvider::HandleRewardBasedVideoOpened() {}

void AdProvider::HandleRewardBasedVideoStarted() {}

void AdProvider::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    std::ostringstream line;
    line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
    Debug::Log(line.str());
    // Only noted here; the caller hears of the reward when the video closes.
    redwardSuccess = true;
}

void AdProvider::HandleRewardBasedVideoClosed() {
    readyAdsEnd = nullptr;
    StartTask(LoadVideo());
    // The flag is read before it is cleared below, so a video closed without a reward notification
    // gives 0.
    if (showAdsEnd) showAdsEnd(redwardSuccess ? 1 : 0);
    redwardSuccess = false;
}

void AdProvider::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
