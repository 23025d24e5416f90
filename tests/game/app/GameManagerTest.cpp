// The game manager: the start-up sequence on first and later launches, the daily check once a launch, the
// intro and the lobby, the back key with a popup open, and what one run remembers.
#include "game/app/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/RectTransform.h"
#include "engine/system/Application.h"
#include "game/data/TableManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdProvider.h"
#include "game/ui/LobbyScrollView.h"
#include "game/ui/UILobby.h"
#include "tests/game/app/AppFixture.h"

namespace game::app_test {
namespace {
using engine::Application;

class GameManagerTest : public AppFixture {
  protected:
    // From the intro screen into the lobby, the load done.
    void EnterLobby() {
        Manager()->EnterLobby();
        RunUntilLoaded();
        ASSERT_EQ(ActiveScene(), "lobby");
    }
    // From the lobby back to the intro screen, the load done.
    void BackToIntro() {
        Manager()->GoBackIntro();
        RunUntilLoaded();
        ASSERT_EQ(ActiveScene(), "intro");
    }
};

TEST_F(GameManagerTest, AFirstLaunchPlaysTheVideoThenShowsTheIntroAndCountsDayOne) {
    video = engine::VideoClip::Load("video/intro.webm", nullptr);
    ASSERT_TRUE(video);
    const float wait = video->length + GameManager::kIntroExtraTime;
    ASSERT_NO_FATAL_FAILURE(Launch());
    GameManager* manager = Manager();
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_TRUE(Application::screenNeverSleeps());
    EXPECT_TRUE(manager->player->isPlaying());
    EXPECT_FALSE(IntroShowing());
    EXPECT_FALSE(OverlayShowing());
    EXPECT_FALSE(GoldShowing());
    EXPECT_EQ(manager->gameObject()->scene()->name(), "DontDestroyOnLoad");
    // The data is there while the video plays.
    EXPECT_EQ(UserDataManager::instance()->GetLoginDay(), 1);
    EXPECT_TRUE(manager->dayNewLogin);
    engine::AnalyticsApp::WaitForChecks();
    EXPECT_TRUE(engine::AnalyticsApp::IsStarted());

    player().RunSeconds(wait - 0.1f);
    EXPECT_FALSE(IntroShowing());
    EXPECT_FALSE(manager->GetComponent<SoundBGM>()->clip == SoundManager::instance()->BGPlayer->clip);
    player().RunSeconds(0.15f);
    EXPECT_TRUE(IntroShowing());
    EXPECT_TRUE(OverlayShowing());
    EXPECT_FALSE(manager->player->gameObject()->activeSelf());
    EXPECT_TRUE(SoundManager::instance()->BGPlayer->isPlaying()) << "the start-up music";
    EXPECT_TRUE(manager->intro->camera->activeSelf()) << "the intro's own camera";
}

TEST_F(GameManagerTest, TheLobbyOfAFirstLaunchOpensTheDailyRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_FALSE(IntroShowing());
    EXPECT_TRUE(DailyOpen());
    EXPECT_FALSE(OverlayShowing()) << "hidden behind the popup";
    EXPECT_FALSE(Manager()->dayNewLogin) << "read and cleared by the lobby";

    // The back key closes the popup and stays in the lobby.
    PressBack();
    EXPECT_FALSE(DailyOpen());
    EXPECT_TRUE(OverlayShowing());
    player().RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "lobby");
    EXPECT_FALSE(Loader()->loading);

    // Back to the intro and into the lobby again: no popup.
    PressBack();
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "intro");
    EXPECT_TRUE(IntroShowing());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_FALSE(DailyOpen());
    EXPECT_TRUE(OverlayShowing());
}

TEST_F(GameManagerTest, ASecondLaunchOnTheSameDayOpensNoPopupAndKeepsTheGold) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_TRUE(DailyOpen());
    player().RunSeconds(UILoginRewardInfo::kRewardWait + 0.1f);
    const int day1 = TableManager::instance().GetDayLoginReward(1)->goldAmount;
    EXPECT_EQ(UserDataManager::instance()->GetGold(), day1);
    NewRun();
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    EXPECT_FALSE(Manager()->dayNewLogin);
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_FALSE(DailyOpen());
    EXPECT_TRUE(OverlayShowing());
    EXPECT_TRUE(GoldShowing());
    EXPECT_EQ(UserDataManager::instance()->GetLoginDay(), 1);
    EXPECT_EQ(UserDataManager::instance()->GetGold(), day1);
    player().RunSeconds(0.5f);
    EXPECT_EQ(Overlay()->goldAmount->text, std::to_string(day1));
}

// The check runs once a launch: a run that goes on past midnight counts the new day at the next launch.
TEST_F(GameManagerTest, MidnightPassingDuringARunCountsNoNewDay) {
    SetDay(1000, 23);
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    PressBack();  // the popup
    SetDay(1001, 0);
    ASSERT_NO_FATAL_FAILURE(BackToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_FALSE(DailyOpen());
    EXPECT_EQ(UserDataManager::instance()->GetLoginDay(), 1);
    NewRun();
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(Manager()->dayNewLogin);
    EXPECT_EQ(UserDataManager::instance()->GetLoginDay(), 2);
}

// The shipped reward table has seven days: the eighth login day starts the cycle again.
TEST_F(GameManagerTest, LoginDaysCountUpToTheTablesLastDayThenStartAgain) {
    std::vector<int> days;
    for (int launch = 0; launch < 9; ++launch) {
        SetDay(2000 + launch * 3);  // days away between launches do not matter
        NewRun();
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_TRUE(Manager()->dayNewLogin);
        days.push_back(UserDataManager::instance()->GetLoginDay());
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(GameManagerTest, ClearedGamesAreKeptForTheRunOnly) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Manager()->AddClearGame("bath");
    Manager()->AddClearGame("bath");
    EXPECT_TRUE(Manager()->IsClearGame("bath"));
    EXPECT_FALSE(Manager()->IsClearGame("zoo"));
    EXPECT_EQ(Manager()->clearGameList, (std::map<std::string, int>{{"bath", 0}}));
    NewRun();
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_FALSE(Manager()->IsClearGame("bath"));
    EXPECT_FLOAT_EQ(Manager()->lastBGScrollPos, 0.5f) << "the lobby background centred again";
}

TEST_F(GameManagerTest, AStoredMutePausesAllAudioAndTheOverlayShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    UserDataManager::instance()->SetAudioState(1);
    NewRun();
    engine::AudioListener::SetPause(false);
    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(Overlay()->audioOff->activeSelf());
    EXPECT_FALSE(Overlay()->audioOn->activeSelf());
}

// Back from the lobby the intro scene loads again with a second start-up object, which removes itself:
// the first goes on, and the start-up sequence does not run again.
TEST_F(GameManagerTest, TheIntroLoadedAgainKeepsTheFirstStartUp) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    engine::Ref<GameManager> first = Manager();
    first->AddClearGame("zoo");
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    PressBack();  // the popup
    Overlay()->ShowGold(true);
    Application::targetFrameRate = 30;
    ASSERT_NO_FATAL_FAILURE(BackToIntro());
    EXPECT_TRUE(first);
    EXPECT_EQ(Manager(), first.get());
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SceneLoader>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<UIGlobal>().size(), 1u);
    EXPECT_TRUE(first->IsClearGame("zoo"));
    EXPECT_EQ(Application::targetFrameRate, 30) << "no second start-up";
    EXPECT_TRUE(IntroShowing());
    EXPECT_TRUE(OverlayShowing());
    EXPECT_FALSE(GoldShowing()) << "the intro shows no gold";
    EXPECT_EQ(Loader()->prevScene, "lobby");
}

TEST_F(GameManagerTest, TheAdManagerRegistersItsProviderOnceAtLaunch) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(AdManager::IsInstance());
    EXPECT_EQ(AdManager::instance()->showRewardAdsTypePrioty.size(), 1u);
    EXPECT_TRUE(AdProvider::IsInstance());
}

// A lobby without a popup manager: the overlay stays, nothing could show it again.
TEST_F(GameManagerTest, WithoutAPopupManagerANewDayKeepsTheOverlay) {
    lobbyPopups = false;
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_TRUE(OverlayShowing());
    EXPECT_TRUE(GoldShowing());
    EXPECT_FALSE(Manager()->dayNewLogin);
    PressBack();
    EXPECT_EQ(Loader()->currentScene, "intro") << "no popup to close: the back key leaves the lobby";
}

TEST_F(GameManagerTest, TheLobbyShowsTheStoredGoldItsSoundButtonAndMakesTheMarkerOnce) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    UserDataManager::instance()->AddGold(42);
    player().RunSeconds(GameManager::kIntroExtraTime + 0.1f);
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    PressBack();  // the popup, closed before its wait: today's gold is given on closing
    player().RunSeconds(0.5f);
    const int day1 = TableManager::instance().GetDayLoginReward(1)->goldAmount;
    EXPECT_EQ(Overlay()->goldAmount->text, std::to_string(42 + day1));
    EXPECT_TRUE(GoldShowing());
    EXPECT_TRUE(UIManager::instance()->buttonAudio->activeSelf()) << "the lobby's own sound button";
    EXPECT_FALSE(Overlay()->buttonAudio->activeSelf());
    EXPECT_TRUE(ConstantManger::IsInstance());
    engine::Ref<ConstantManger> marker = ConstantManger::instance();
    ASSERT_NO_FATAL_FAILURE(BackToIntro());
    EXPECT_TRUE(Overlay()->buttonAudio->activeSelf()) << "outside the lobby, the overlay's";
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_TRUE(marker) << "the marker survives";
    EXPECT_EQ(ConstantManger::instance(), marker.get());
    EXPECT_EQ(engine::FindObjectsOfType<ConstantManger>().size(), 1u);
}

// The lobby picture opens centred on the first visit of a run and where it was left on the next.
TEST_F(GameManagerTest, TheLobbyPictureKeepsItsPositionBetweenVisitsOfARun) {
    lobbyExtra = [](engine::Scene& scene) {
        engine::GameObject* view = engine::GameObject::Create("Scroll", scene.GetRoot(0), true);
        static_cast<engine::RectTransform*>(view->transform())->sizeDelta = {1920, 1080};
        auto* scroll = view->AddComponent<LobbyScrollView>();
        scroll->vertical = false;
        engine::GameObject* content = engine::GameObject::Create("Content", view, true);
        scroll->content = static_cast<engine::RectTransform*>(content->transform());
        scroll->content->sizeDelta = {5760, 1080};
        view->AddComponent<UILobby>()->scroll = scroll;
    };
    auto position = [] {
        return engine::FindObjectsOfType<UILobby>().front()->scroll->horizontalNormalizedPosition();
    };
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_NEAR(position(), 0.5f, 1e-4f);
    engine::FindObjectsOfType<UILobby>().front()->scroll->SetHorizontalNormalizedPosition(0.8f);
    player().Step();
    ASSERT_NO_FATAL_FAILURE(BackToIntro());
    EXPECT_NEAR(Manager()->lastBGScrollPos, 0.8f, 1e-4f);
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_NEAR(position(), 0.8f, 1e-4f);
    NewRun();
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    EXPECT_NEAR(position(), 0.5f, 1e-4f) << "a new run opens it centred";
}

// The lobby's home button asks the game manager for the intro.
TEST_F(GameManagerTest, TheLobbysHomeButtonGoesBackToTheIntro) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    PressBack();  // the popup
    UIManager::instance()->OnGoIntro();
    EXPECT_FALSE(GoldShowing());
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "intro");
    EXPECT_TRUE(IntroShowing());
}

}  // namespace
}  // namespace game::app_test
