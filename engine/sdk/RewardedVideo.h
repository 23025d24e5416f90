#pragma once
// A local stand-in for a mobile rewarded-video service, with the shape such services have: an initialise
// call whose completion carries a printable status; one rewarded-video object with its notifications, a
// loaded query, a load of a request for an ad unit and a show; and a request builder naming test devices.
//
// What it shows are the game's own cartoons, the videos in kFolder under the content folder: watching one
// to its end earns the reward. It opens no network connection and knows nothing about the player. Loads
// answer after the settings' rewardVideos.loadSeconds; rewardVideos.failLoads loads fail in a row before
// each one that succeeds; with rewardVideos.enabled false, or the parents' stored choice (kParentsChoiceKey)
// 0, no cartoon is ever ready.
//
// Every notification arrives on the main thread at the start of a frame's updates (RunFrame), never
// inside the call that caused it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// What a load asks for. The test devices are kept and only logged: every cartoon is the same anywhere.
struct AdRequest {
    std::vector<std::string> testDevices;

    class Builder;
};

class AdRequest::Builder {
  public:
    Builder& AddTestDevice(std::string deviceId);
    AdRequest Build() const { return m_request; }

  private:
    AdRequest m_request;
};

/// How a cartoon is put on the screen; the platform layer provides it.
class RewardedVideoPresenter {
  public:
    virtual ~RewardedVideoPresenter() = default;
    /// Plays the video at `contentPath` above everything. Calls `ended` once when it reached its end and
    /// `closed` once when it is dismissed. False when it cannot be shown (nothing is called then).
    virtual bool Present(const std::string& contentPath, std::function<void()> ended,
                         std::function<void()> closed) = 0;
    /// Once a frame before the game's updates: the presenter's own input (the back key).
    virtual void Frame() = 0;
};

/// The rewarded-video object. Each notification has one handler: setting it again replaces the last.
class RewardedVideoAd {
  public:
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdStarted;
    std::function<void(double amount, const std::string& type)> onAdRewarded;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;

    /// Whether a cartoon is loaded and may be shown: not once reward videos are turned off, even when one
    /// was loaded before.
    bool IsLoaded() const;
    /// Asks for a cartoon for `adUnitId`; loaded or failed to load comes later. A load asked while one is
    /// under way replaces it (one answer comes).
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    /// Shows the loaded cartoon (opening, started; rewarded at its end; closed when dismissed). Without
    /// one, nothing happens.
    void Show();

    /// Loads asked for since the start of the run.
    int loadRequests() const { return m_loadRequests; }
    /// The content path of the loaded cartoon; empty when none is.
    const std::string& loadedVideo() const { return m_loaded; }
    /// Whether a cartoon is on the screen.
    bool isShowing() const { return m_showing; }

  private:
    friend class RewardedVideoService;
    void FinishLoad();

    std::string m_loaded;
    bool m_loading = false;
    double m_loadDue = 0;  // real time the load under way answers
    bool m_showing = false;
    int m_loadRequests = 0;
    int m_failStreak = 0;    // failed loads since the last success
    std::size_t m_next = 0;  // the cartoon after the last one loaded
};

class RewardedVideoService {
  public:
    /// The folder of the cartoons (.webm), under the content folder. A cartoon's sound is the .ogg of the
    /// same name beside it; close.svg there is the close button's picture.
    static constexpr const char* kFolder = "video/rewards";
    /// The preference (an int) where the parents' choice is kept: 0 means no cartoons; absent means allowed.
    static constexpr const char* kParentsChoiceKey = "RewardVideos";
    /// The reward a watched cartoon earns.
    static constexpr double kRewardAmount = 1;
    static constexpr const char* kRewardType = "cartoon";

    /// Starts the service; `done` gets the status text on a later frame. Each call completes on its own.
    static void Initialize(std::function<void(const std::string& status)> done);
    /// Whether an initialisation has completed in this run.
    static bool IsInitialized();
    /// Initialise calls in this run.
    static int initializeCalls();
    /// The rewarded-video object of this run.
    static std::shared_ptr<RewardedVideoAd> Instance();

    /// Who shows the cartoons (the platform sets it; none: a show closes at once with no reward).
    static void SetPresenter(std::unique_ptr<RewardedVideoPresenter> presenter);
    /// Reads the parents' choice at each load (none: allowed).
    static void SetParentsChoice(std::function<bool()> allowed);

    /// Once a frame: the presenter's input, then the notifications that are due, in the order they arose.
    static void RunFrame();
    /// Forgets everything: pending answers, the loaded cartoon, the object's handlers (end of a run).
    static void Reset();

  private:
    friend class RewardedVideoAd;
    static void Post(std::function<void()> notification);
};

}  // namespace engine
