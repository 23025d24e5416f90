// The lobby's video button and reward page, with a provider of the test's that answers when told: presses
// while a request is pending are ignored, no video shows the notice, a watched one opens the page, which
// hides after its last reward and opens again with all of them ready.
#include "game/ui/UILobbyVideoAds.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameTypes.h"
#include "game/services/AdManager.h"
#include "game/ui/UIPageRewardVideo.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {
using engine::GameObject;

// Length in seconds of the clip a tapped reward plays. The tests wait 0.1 s longer than this, so
// the clip is over whatever the frame it ends on.
constexpr float kDisappear = 0.5f;
constexpr int kGold = 10;

// The page, its three rewards and the button are built in code. The provider only stores its two
// callbacks, so each test decides when, in which order and with what value a request is answered.
class UILobbyVideoAdsTest : public UIFixture {
  protected:
    UILobbyVideoAdsTest() {
        RegisterTypes();
        Purse();
        MakeOverlay();
        MakeThrow();
        // A new request replaces the stored pair, so a test must answer the earlier one first if
        // it still needs it. The count goes up only when a press gets through to the provider.
        AdManager::instance()->showRewardAdsTypePrioty.push_back([this](Callback1<int> r, Callback1<int> s) {
            ++asked;
            ready = std::move(r);
            result = std::move(s);
        });
        GameObject* pageObject = GameObject::Create("RewardVideo");
        page = pageObject->AddComponent<UIPageRewardVideo>();
        // The page is the parent of each reward, and the order of creation here is the hierarchy
        // order the page test compares with.
        for (const char* name : {"Gold1", "Gold2", "Gold3"}) {
            GameObject* go = GameObject::Create(name, pageObject, true);
            go->AddComponent<engine::Image>();
            auto* anim = go->AddComponent<engine::Animation>();
            // The clip must wait for a tap. Played on its own when the page shows, it would run
            // before any reward was touched.
            anim->playAutomatically = false;
            anim->clips = {Clip(TouchToReward::kDisappearClip, kDisappear)};
            auto* reward = go->AddComponent<TouchToReward>();
            reward->rewardAmount = kGold;
            rewards.push_back(reward);
        }
        // As a scene load makes it: fields set, then awake.
        GameObject* button = GameObject::Create("Video");
        button->SetActive(false);
        ads = button->AddComponent<UILobbyVideoAds>();
        // Set while the button is inactive, so the component already has its page when it wakes.
        ads->rewardPage = page;
        button->SetActive(true);
        player.Step();
    }
    // Presses the video button and answers as a provider would.
    void Watch(int resultAnswer) {
        // Needs no request pending: an ignored press would leave the callbacks of an earlier
        // request in place, and those would be answered instead.
        ads->OnShowVideo();
        ready(1);
        result(resultAnswer);
        player.Step();
    }

    UIPageRewardVideo* page = nullptr;
    UILobbyVideoAds* ads = nullptr;
    std::vector<TouchToReward*> rewards;
    int asked = 0;
    Callback1<int> ready, result;
};

TEST_F(UILobbyVideoAdsTest, ThePageIsHiddenAtCreation) { EXPECT_FALSE(page->gameObject()->activeSelf()); }

TEST_F(UILobbyVideoAdsTest, PressesWhileARequestIsPendingAreIgnored) {
    ads->OnShowVideo();
    ads->OnShowVideo();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ads->request);
    ready(1);
    EXPECT_FALSE(ads->request) << "the ready answer ends the wait";
    ads->OnShowVideo();
    EXPECT_EQ(asked, 2);
    // The second request gets no ready answer at all, so this shows that the result alone is
    // enough to end the wait.
    result(0);
    EXPECT_FALSE(ads->request) << "so does the result";
}

TEST_F(UILobbyVideoAdsTest, NoVideoReadyShowsTheNoticeForThreeSeconds) {
    ads->OnShowVideo();
    ready(0);
    result(0);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(page->gameObject()->activeSelf());
    // 2.9 s and then 0.2 s more make 3.1 s, so the two checks close in on the three seconds from
    // both sides.
    player.RunSeconds(2.9f);
    EXPECT_TRUE(notice->activeSelf());
    player.RunSeconds(0.2f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(UILobbyVideoAdsTest, AVideoClosedBeforeItsRewardOpensNothing) {
    // The video was ready but its result is 0. That is neither a reward nor a missing video, so
    // both the page and the notice stay hidden.
    Watch(0);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(UILobbyVideoAdsTest, AWatchedVideoOpensThePageUntilItsLastRewardAndAgainWithAllReady) {
    UserDataManager* purse = UserDataManager::instance();
    // The second round starts with rewards already used up in the first, so it fails if opening
    // the page doesn't make them ready again.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const int before = purse->GetGold();
        Watch(1);
        ASSERT_TRUE(page->gameObject()->activeSelf());
        // Fatal on a mismatch, because the loop below indexes the list by the fixture's three
        // rewards.
        ASSERT_EQ(page->rewardItemList.size(), 3u) << "collected in hierarchy order";
        for (std::size_t i = 0; i < rewards.size(); ++i) EXPECT_EQ(page->rewardItemList[i].get(), rewards[i]);
        for (TouchToReward* reward : rewards) {
            EXPECT_FALSE(reward->complete);
            EXPECT_TRUE(reward->GetComponent<engine::Image>()->raycastTarget) << "ready to tap";
        }
        engine::PointerEventData tap;
        // The handler is called directly, without a press on the screen, which is why the raycast
        // flag is checked separately above.
        rewards[0]->OnPointerDown(tap);
        rewards[1]->OnPointerDown(tap);
        // Both clips run side by side, so one wait of 0.6 s covers the two of 0.5 s.
        player.RunSeconds(kDisappear + 0.1f);
        EXPECT_EQ(page->completeCount, 2);
        EXPECT_TRUE(page->gameObject()->activeSelf()) << "one reward is left";
        rewards[2]->OnPointerDown(tap);
        player.RunSeconds(kDisappear + 0.1f);
        EXPECT_FALSE(page->gameObject()->activeSelf()) << "hidden after the third";
        // Each round adds 3 * 10 = 30, measured from the gold held when that round began.
        EXPECT_EQ(purse->GetGold(), before + 3 * kGold);
    }
}

}  // namespace
}  // namespace game::ui_test
