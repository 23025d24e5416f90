// The reward videos as their callers see them: the ad manager's answers through the ad provider over the
// local cartoon service, its loads and retries, re-initialising, and the fall-through to a later provider.
#include "game/services/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Player.h"
#include "engine/platform/RewardedVideoScreen.h"
#include "engine/sdk/RewardedVideo.h"
#include "game/GameTypes.h"
#include "game/services/AdProvider.h"
#include "support/CartoonFolder.h"

namespace game {
namespace {
using engine::RewardedVideoScreen;
using engine::RewardedVideoService;

// Each test calls Start, then usually InitAndWait, then Ask, and compares the collected answers,
// the load count and the log lines. The log capture lives as long as the fixture, so Lines counts
// from the start of the test, even across several Start calls.
class AdManagerTest : public testing::Test {
  protected:
    void Start(std::initializer_list<const char*> cartoons,
               const std::string& settings = "{loadSeconds: 0.5}") {
        // The cartoon folder is made before the player and, in TearDown, dropped after it, so its
        // files are there for the player's whole life.
        folder.emplace(cartoons, settings);
        player = std::make_unique<engine::Player>();
        RegisterTypes();
    }
    void TearDown() override {
        // A test may call this itself between rounds; the run after the test body then resets
        // empty pointers, which does nothing.
        player.reset();
        folder.reset();
    }
    // The service started and, after the first load's wait and answer, ready.
    void InitAndWait(float seconds = 2) {
        AdManager::instance()->InitAds();
        player->RunSeconds(seconds);
    }
    // Asks for a video; the answers land in `answers` as "ready N" / "result N".
    void Ask() {
        // ShowRewardVideo takes the result callback first and the ready callback second, the
        // reverse of the order a provider's function gets them in.
        AdManager::instance()->ShowRewardVideo(
            [this](int r) { answers.push_back("result " + std::to_string(r)); },
            [this](int r) { answers.push_back("ready " + std::to_string(r)); });
    }
    static int Loads() { return RewardedVideoService::Instance()->loadRequests(); }
    int Lines(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the text, so a line counts when it
        // begins with the prefix, whatever message follows.
        return static_cast<int>(
            std::count_if(log.lines.begin(), log.lines.end(),
                          [&](const engine::LogLine& l) { return l.text.rfind(prefix, 0) == 0; }));
    }

    std::optional<test::CartoonFolder> folder;
    std::unique_ptr<engine::Player> player;
    engine::LogCapture log;
    std::vector<std::string> answers;
};

using Answers = std::vector<std::string>;

TEST_F(AdManagerTest, BeforeInitAdsOnlyTheResultZeroComes) {
    Start({"short"});
    Ask();
    EXPECT_EQ(answers, Answers{"result 0"});
    AdManager::instance()->ShowRewardVideo(nullptr, nullptr);  // absent callbacks are skipped
}

// A shown cartoon, watched to its end or closed after some seconds.
struct ShowCase {
    const char* name;
    const char* cartoon;
    float closeAfter;  // seconds after the show
    const char* result;
    float resultDelay;  // seconds from the close to the result
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class AdManagerShows : public AdManagerTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdManagerShows, ReadyAtOnceThenTheResultAfterTheClose) {
    const ShowCase& c = GetParam();
    Start({c.cartoon});
    InitAndWait();
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received"), 1);
    Ask();
    EXPECT_EQ(answers, Answers{"ready 1"}) << "at once, while the cartoon starts";
    EXPECT_EQ(Lines("Reward based video ad show"), 1);
    player->RunSeconds(c.closeAfter);
    // The screen must still be up here. In the watched case this is 0.2 s past the cartoon's end,
    // so the end alone does not take the screen away; Close does.
    ASSERT_TRUE(RewardedVideoScreen::Showing());
    RewardedVideoScreen::Showing()->Close();
    player->Step();  // the closed notification
    const Answers before = answers;
    // With a delay, the result is pinned to a window of 0.1 s: not there 0.05 s before the delay
    // is over, there 0.05 s after it. With a delay of 0, it has to come in the single step that
    // delivers the closed notification.
    if (c.resultDelay > 0) {
        EXPECT_EQ(answers, Answers{"ready 1"});
        player->RunSeconds(c.resultDelay - 0.05f);
        EXPECT_EQ(answers, Answers{"ready 1"});
        player->RunSeconds(0.1f);
    }
    EXPECT_EQ(answers, (Answers{"ready 1", c.result}));
    // Counted after the result has arrived, so the check below also needs the next load to be sent
    // later than the result.
    const int loads = Loads();
    // The 0.7 s covers the 0.5 s a load takes under the default settings and leaves 0.2 s to
    // spare, so the new cartoon is loaded as well as asked for.
    player->RunSeconds(AdProvider::kLoadVideoWait + 0.7f);
    EXPECT_EQ(Loads(), loads + 1) << "the next cartoon is asked for a second after the close";
    EXPECT_TRUE(RewardedVideoService::Instance()->IsLoaded());
}

// The short cartoon is closed 0.2 s after its end and gives result 1 once kVideoEndWait has
// passed; the long one is closed after 2 s and gives result 0 at once.
INSTANTIATE_TEST_SUITE_P(Cases, AdManagerShows,
                         testing::Values(ShowCase{"WatchedToItsEnd", "short", test::kShortCartoon + 0.2f,
                                                  "result 1", AdManager::kVideoEndWait},
                                         ShowCase{"ClosedEarly", "long", 2, "result 0", 0}),
                         [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AdManagerTest, TheProvidersHandlersLogTheirLines) {
    Start({"short"});
    InitAndWait();
    Ask();
    // Nobody closes the screen in this test, so the reward line and flag come from the cartoon
    // reaching its end and not from the close.
    player->RunSeconds(test::kShortCartoon + 0.2f);
    EXPECT_EQ(Lines("HandleRewardBasedVideoRewarded event received for 1 cartoon"), 1);
    EXPECT_TRUE(AdProvider::instance()->redwardSuccess);
    RewardedVideoService::Instance()->onAdLeavingApplication();  // cartoons link nowhere; the line is kept
    EXPECT_EQ(Lines("HandleRewardBasedVideoLeftApplication event received"), 1);
}

TEST_F(AdManagerTest, NoVideoReadyAnswersZeroTwiceAtOnceAndAsksForALoad) {
    Start({"short"}, "{loadSeconds: 0.5, enabled: false}");
    InitAndWait(3);  // the first load and its retry have failed
    // No load may be pending at this point, as a pending one would keep the show from sending the
    // load counted below.
    ASSERT_FALSE(AdProvider::instance()->loadvideoReq);
    const int loads = Loads();
    Ask();
    EXPECT_EQ(answers, (Answers{"ready 0", "result 0"}));
    EXPECT_EQ(Lines("Reward based video ad is not ready yet"), 1);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(AdManagerTest, TwoFailedLoadsInARowAreRetriedOnceThenWaitForTheNextShow) {
    // The test sends three loads in all, so with 100 failures set, no load succeeds.
    Start({"short"}, "{loadSeconds: 0.5, failLoads: 100}");
    InitAndWait(5);
    EXPECT_EQ(Loads(), 2) << "the first load and one immediate retry";
    EXPECT_EQ(Lines("HandleRewardBasedVideoFailedToLoad event received with message: "), 2);
    // The count stands at 2 after the first load and its retry. The load sent by the show below
    // fails too and gets no retry of its own, so the total stays at 3.
    EXPECT_EQ(AdProvider::instance()->requestVideoCount, 2);
    Ask();
    EXPECT_EQ(Loads(), 3) << "the show asks again";
    player->RunSeconds(5);
    EXPECT_EQ(Loads(), 3) << "and that failure waits too";
}

TEST_F(AdManagerTest, AShowWhileALoadIsUnderWaySendsNoSecondLoad) {
    Start({"short"}, "{loadSeconds: 3}");
    // The load goes out after kLoadVideoWait and takes 3 s, so half a second later it still has
    // about 2.5 s to go. The 3 s run further down outlasts that.
    InitAndWait(AdProvider::kLoadVideoWait + 0.5f);
    ASSERT_EQ(Loads(), 1);
    ASSERT_TRUE(AdProvider::instance()->loadvideoReq);
    Ask();
    EXPECT_EQ(answers, (Answers{"ready 0", "result 0"}));
    EXPECT_EQ(Loads(), 1);
    player->RunSeconds(3);
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(RewardedVideoService::Instance()->IsLoaded());
}

TEST_F(AdManagerTest, ARequestBeforeTheServiceIsReadyStartsItAgain) {
    Start({"short"});
    AdManager::instance()->InitAds();
    Ask();  // the same frame: the service has not answered yet
    EXPECT_EQ(answers, (Answers{"ready 0", "result 0"}));
    // The show finds the service not yet ready and initialises it again instead of asking for a
    // load, hence two init lines and no load so far.
    EXPECT_EQ(Lines("InitAds"), 2);
    EXPECT_EQ(RewardedVideoService::initializeCalls(), 2);
    EXPECT_EQ(Loads(), 0);
    player->RunSeconds(2);
    EXPECT_TRUE(AdProvider::instance()->initSuccess);
    // Both initialisations get their answer, yet only one load goes out and its loaded event is
    // logged once. Handlers added a second time by the repeated start would log it twice.
    EXPECT_EQ(Lines("Ads initialised: "), 2);
    EXPECT_EQ(Loads(), 1) << "one load in flight at a time";
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received"), 1) << "each notification handled once";
}

// A provider of the test's: answers ready as told and holds its result callback.
struct LaterProvider {
    int readyAnswer = 1;
    int asked = 0;
    Callback1<int> result;
    ShowAdsFunc Func() {
        // The function keeps the address of this object, so the object has to outlive every call
        // made through the manager's chain.
        return [this](Callback1<int> ready, Callback1<int> resultCallback) {
            ++asked;
            result = std::move(resultCallback);
            ready(readyAnswer);
        };
    }
};

TEST_F(AdManagerTest, TheChainFallsThroughToTheNextProviderWhenNoneIsReady) {
    for (int secondReady : {1, 0}) {
        SCOPED_TRACE(secondReady);
        Start({"short"}, "{loadSeconds: 0.5, enabled: false}");
        InitAndWait();
        LaterProvider second;
        second.readyAnswer = secondReady;
        // Appended at the end of the chain, so it is asked only after the first provider has
        // answered 0.
        AdManager::instance()->showRewardAdsTypePrioty.push_back(second.Func());
        answers.clear();
        Ask();
        EXPECT_EQ(second.asked, 1);
        if (secondReady == 1) {
            EXPECT_EQ(answers, Answers{"ready 1"}) << "the first provider's 0 is not passed on";
            // The test now plays the provider's part: the result callback it was handed leads back
            // to the caller's own.
            second.result(1);
            EXPECT_EQ(answers, (Answers{"ready 1", "result 1"}));
        } else {
            EXPECT_EQ(answers, (Answers{"ready 0", "result 0"})) << "once each, after the last provider";
        }
        // Ends the round while the second provider is still in scope, since the chain's function
        // points at it; the next round starts with a new player.
        TearDown();
    }
}

}  // namespace
}  // namespace game
