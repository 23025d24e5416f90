/*
 * Runs rewarded videos from local files, one frame at a time. LoadAd only sets a due time;
 * RunFrame finishes the load once that time has come, and Show hands the chosen file to the
 * presenter. Handlers are reached through a queue that Post fills and RunFrame empties, so nothing
 * completes unless RunFrame is called regularly. The run's ad, presenter, queue and counters sit
 * in one State without a lock, so all calls belong on one thread.
 */
#include "engine/sdk/RewardedVideo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {

struct PendingInit {
    long frame;  // the frame it was asked on; it completes on a later one
    std::function<void(const std::string&)> done;
};

struct State {
    std::shared_ptr<RewardedVideoAd> ad = std::make_shared<RewardedVideoAd>();
    std::unique_ptr<RewardedVideoPresenter> presenter;
    std::function<bool()> parentsAllow;
    std::vector<PendingInit> inits;
    std::vector<std::function<void()>> pending;
    bool initialized = false;
    int initializeCalls = 0;
};
State& S() {
    static State s;
    return s;
}

// The cartoons in the folder, by name, as content paths.
std::vector<std::string> Cartoons() {
    std::vector<std::string> found;
    std::error_code ec;
    const auto folder = Paths::Content() / RewardedVideoService::kFolder;
    // The error_code forms keep a missing folder from throwing: it simply gives an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".webm")
            found.push_back(std::string(RewardedVideoService::kFolder) + "/" +
                            it->path().filename().string());
    }
    // Directory order is unspecified; sorting gives the rotation in FinishLoad a stable order.
    std::sort(found.begin(), found.end());
    return found;
}

bool Allowed() {
    const State& s = S();
    // Asked afresh each time, so a choice changed after a load takes effect at once. With no
    // callback set, the parents count as allowing.
    return Settings::RewardVideosEnabled() && (!s.parentsAllow || s.parentsAllow());
}

}  // namespace

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    m_request.testDevices.push_back(std::move(deviceId));
    return *this;
}

void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    std::string devices;
    for (const std::string& d : request.testDevices) devices += (devices.empty() ? "" : ", ") + d;
    Debug::Log("Rewarded video: load for " + adUnitId + " (test devices: " + devices + ")");
    ++m_loadRequests;
    m_loading = true;
    // A second load moves the due time: with 2 seconds to wait, loads at 10 and 11 give one answer
    // at 13. A cartoon loaded earlier can still be shown until then.
    m_loadDue = Time::realtimeExact + Settings::RewardVideoLoadSeconds();
}

void RewardedVideoAd::FinishLoad() {
    m_loading = false;
    std::string failure;
    std::vector<std::string> cartoons;
    if (!Allowed()) {
        failure = "reward videos are turned off";
    } else if (m_failStreak < Settings::RewardVideoFailLoads()) {
        ++m_failStreak;
        failure = "no video this time (" + std::to_string(m_failStreak) + " of " +
                  std::to_string(Settings::RewardVideoFailLoads()) + " failed loads)";
    } else if (cartoons = Cartoons(); cartoons.empty()) {
        failure = std::string("no videos in ") + RewardedVideoService::kFolder;
    }
    if (!failure.empty()) {
        // A failed load also discards a cartoon that was loaded before it.
        m_loaded.clear();
        RewardedVideoService::Post([this, failure] {
            if (onAdFailedToLoad) onAdFailedToLoad(failure);
        });
        return;
    }
    m_failStreak = 0;
    m_loaded = cartoons[m_next % cartoons.size()];
    // With three cartoons the index runs 0, 1, 2, then 3, which wraps to 0 on the next load. The
    // modulo at use also keeps it in range when the folder has shrunk.
    m_next = (m_next % cartoons.size()) + 1;
    RewardedVideoService::Post([this] {
        if (onAdLoaded) onAdLoaded();
    });
}

bool RewardedVideoAd::IsLoaded() const { return !m_loaded.empty() && Allowed(); }

void RewardedVideoAd::Show() {
    if (!IsLoaded() || m_showing) return;
    // Taken out at once, so each load pays for one showing, even if the presenter then refuses it.
    const std::string video = std::exchange(m_loaded, {});
    m_showing = true;
    // Queued before Present is called, so opening is told first even if the presenter reports the
    // end or the close immediately.
    RewardedVideoService::Post([this] {
        if (onAdOpening) onAdOpening();
    });
    // The presenter's calls come in frames after this one; they reach this run's object only.
    std::weak_ptr<RewardedVideoAd> self = S().ad;
    auto ended = [self] {
        // After Reset, if nobody else holds the old ad, lock() gives null and a late call does
        // nothing. The queued lambda holds the ad itself, keeping it alive until the handler has
        // run.
        if (auto ad = self.lock())
            RewardedVideoService::Post([ad] {
                if (ad->onAdRewarded)
                    ad->onAdRewarded(RewardedVideoService::kRewardAmount, RewardedVideoService::kRewardType);
            });
    };
    auto closed = [self] {
        if (auto ad = self.lock()) {
            ad->m_showing = false;
            RewardedVideoService::Post([ad] {
                if (ad->onAdClosed) ad->onAdClosed();
            });
        }
    };
    RewardedVideoPresenter* presenter = S().presenter.get();
    if (presenter && presenter->Present(video, ended, closed)) {
        RewardedVideoService::Post([this] {
            if (onAdStarted) onAdStarted();
        });
        return;
    }
    // No presenter, or one that refused: the handlers get opening and then closed, with no start
    // and no reward, and Show can be used again.
    closed();
}

void RewardedVideoService::Initialize(std::function<void(const std::string& status)> done) {
    State& s = S();
    ++s.initializeCalls;
    // Asked on frame 10, this completes in the first RunFrame where the frame count is 11 or more.
    s.inits.push_back({Time::frameCount, std::move(done)});
}

bool RewardedVideoService::IsInitialized() { return S().initialized; }

int RewardedVideoService::initializeCalls() { return S().initializeCalls; }

std::shared_ptr<RewardedVideoAd> RewardedVideoService::Instance() { return S().ad; }

void RewardedVideoService::SetPresenter(std::unique_ptr<RewardedVideoPresenter> presenter) {
    S().presenter = std::move(presenter);
}

void RewardedVideoService::SetParentsChoice(std::function<bool()> allowed) {
    S().parentsAllow = std::move(allowed);
}

void RewardedVideoService::Post(std::function<void()> notification) {
    S().pending.push_back(std::move(notification));
}

void RewardedVideoService::RunFrame() {
    State& s = S();
    // Runs first so that an end or close reported from here is told in this same frame.
    if (s.presenter) s.presenter->Frame();
    // Initialisations asked on an earlier frame complete now.
    std::vector<PendingInit> inits;
    for (auto it = s.inits.begin(); it != s.inits.end();) {
        if (it->frame < Time::frameCount) {
            inits.push_back(std::move(*it));
            it = s.inits.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingInit& init : inits) {
        // Set before `done` is queued, so IsInitialized is already true when the callback runs.
        s.initialized = true;
        Post([done = std::move(init.done)] {
            if (done) done("Ready: local reward cartoons, no network");
        });
    }
    RewardedVideoAd& ad = *s.ad;
    if (ad.m_loading && Time::realtimeExact >= ad.m_loadDue) ad.FinishLoad();
    // What a notification causes is told on a later frame.
    std::vector<std::function<void()>> due;
    // Handlers may Post while they run; swapping first means that adds to the other vector and
    // cannot invalidate this loop.
    due.swap(s.pending);
    for (auto& notify : due) notify();
}

void RewardedVideoService::Reset() {
    State& s = S();
    // The new object also starts the fail streak and the rotation over.
    s.ad = std::make_shared<RewardedVideoAd>();
    s.presenter.reset();
    s.parentsAllow = nullptr;
    s.inits.clear();
    // Cleared after the presenter is gone, so anything it posts while being destroyed is dropped
    // too.
    s.pending.clear();
    s.initialized = false;
    s.initializeCalls = 0;
}

}  // namespace engine
