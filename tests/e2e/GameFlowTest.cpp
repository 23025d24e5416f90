// The whole game from launch, headless, from a fresh user folder, by touch and the back key alone: the
// video, the intro screen, start, the lobby, the bath played to its end, the lobby again, back to the intro
// and out of the game. And the shipped binary: the intro is its start scene, it saves what a launch
// counts, and quits with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "e2e/BathPlay.h"
#include "e2e/FreshLaunch.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/app/GameManager.h"
#include "game/app/SceneLoader.h"
#include "game/data/TableManager.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/TimeManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILobby.h"
#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::Vector2;

// The order of the bases matters: FreshUser is constructed first, so the user folder and the clock
// are set before BathPlay loads the intro, and it is destroyed last, so the folder is removed
// after the played scene has gone.
struct GameFlowTest : test::FreshUser, test::BathPlay {
    GameFlowTest() : BathPlay("intro", "") {}

    testing::AssertionResult Reached(const std::string& name, float seconds = 3) {
        // The member hides the free function of the same name, so the call has to be qualified.
        return test::Reached(player, name, seconds);
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press.
    void PressBack() {
        engine::Input::SetKeyState(engine::KeyCode::Escape, true);
        player.Step();
        engine::Input::SetKeyState(engine::KeyCode::Escape, false);
        player.Step();
    }
};

TEST_F(GameFlowTest, FromTheVideoThroughTheLobbyAndTheBathBackToTheLobbyAndOut) {
    Look("", Survivors());
    auto* manager = Find<game::GameManager>("GameManager");
    ASSERT_TRUE(manager && manager->player);
    EXPECT_TRUE(manager->player->isPlaying()) << "the intro video";
    EXPECT_FALSE(Showing("GameManager/Intro"));
    EXPECT_FALSE(Showing("GameManager/Global"));
    const float wait = static_cast<float>(manager->player->length()) + game::GameManager::kIntroExtraTime;
    EXPECT_GT(wait, 6);
    // Stops 0.2 s short of the expected moment, then goes 0.1 s past it: the intro screen has to
    // open within that 0.3 s, neither early nor late.
    player.RunSeconds(wait - 0.2f);
    EXPECT_FALSE(Showing("GameManager/Intro"));
    player.RunSeconds(0.3f);
    ASSERT_TRUE(Showing("GameManager/Intro/Start")) << "the intro screen after the video and 2 s";
    EXPECT_TRUE(Showing("GameManager/Intro/Parents"));
    EXPECT_TRUE(Showing("GameManager/Global/Audio"));
    EXPECT_FALSE(Showing("GameManager/Video"));
    EXPECT_EQ(game::UserDataManager::instance()->GetLoginDay(), 1) << "today counted, and stored";

    player.Tap(ScreenOf("GameManager/Intro/Start"));
    ASSERT_TRUE(Reached("lobby"));
    EXPECT_FALSE(Showing("GameManager/Intro"));
    // Each change of scene in this test is followed by a Look before the new scene's own paths are
    // used.
    Look("");
    // The first lobby of the day: the daily popup with day 1 ticked; its gold comes half a second later.
    ASSERT_TRUE(Showing("Canvas/Popups/Daily"));
    auto* overlay = game::UIGlobal::instance();
    EXPECT_FALSE(overlay->gameObject()->activeInHierarchy()) << "hidden behind the popup";
    EXPECT_TRUE(Showing("Canvas/Popups/Daily/Days/Day1/Check"));
    EXPECT_FALSE(Showing("Canvas/Popups/Daily/Days/Day2/Check"));
    auto* data = game::UserDataManager::instance();
    // The reward is read from the game's table, so the test still holds when the amount is changed
    // there.
    const int day1 = game::TableManager::instance().GetDayLoginReward(1)->goldAmount;
    EXPECT_EQ(data->GetGold(), 0);
    player.RunSeconds(0.6f);
    EXPECT_EQ(data->GetGold(), day1);
    player.Tap(ScreenOf("Canvas/Popups/Daily/OK"));
    player.Step();
    EXPECT_FALSE(Showing("Canvas/Popups/Daily"));
    EXPECT_TRUE(overlay->goldPart->activeInHierarchy());
    // The stored gold is right already; the text gets 2 s more to show the same sum. Reading the
    // stored gold again afterwards would catch a reward paid twice.
    player.RunSeconds(2);
    EXPECT_EQ(overlay->goldAmount->text, std::to_string(day1)) << "the coins arrived";
    EXPECT_EQ(data->GetGold(), day1) << "once";

    // The picture scrolls by dragging and by the arrows.
    auto* lobby = Find<game::UILobby>("Canvas");
    ASSERT_TRUE(lobby);
    // The position runs from 0 to 1, so 0.5 is the middle of the picture.
    const float centred = lobby->scroll->horizontalNormalizedPosition();
    EXPECT_NEAR(centred, 0.5f, 1e-3f);
    player.Drag({{1300, 800}, {1100, 800}, {1000, 800}}, 6);
    player.RunSeconds(4);  // the glide after the release dies down
    const float dragged = lobby->scroll->horizontalNormalizedPosition();
    EXPECT_GT(dragged, centred) << "dragged left, the view moves right";
    player.Tap(ScreenOf("Canvas/Left"));
    player.RunSeconds(1.2f);
    const float left = lobby->scroll->horizontalNormalizedPosition();
    // An arrow moves the view by 0.3 of the range. The drag started from about 0.5 and went up, so
    // the result stays above 0.2 and needs no lower limit. The right arrow can reach the end,
    // hence the min with 1. From 0.6, say, the three taps give 0.3, 0.6 and 0.3 again.
    EXPECT_NEAR(left, dragged - 0.3f, 1e-3f);
    player.Tap(ScreenOf("Canvas/Right"));
    player.RunSeconds(1.2f);
    EXPECT_NEAR(lobby->scroll->horizontalNormalizedPosition(), std::min(left + 0.3f, 1.f), 1e-3f);
    player.Tap(ScreenOf("Canvas/Left"));  // the pond in view again
    player.RunSeconds(1.2f);
    // Kept to compare with the lobby's position after the bath.
    const float leftAt = lobby->scroll->horizontalNormalizedPosition();
    EXPECT_TRUE(Showing("Canvas/Scroll/Content/Bath/Picture"));
    EXPECT_FALSE(Showing("Canvas/Scroll/Content/Bath/Cleared"));
    EXPECT_FALSE(Showing("GameManager/Global/Audio")) << "the lobby shows its own sound button";

    Look("");
    // The taps below go to screen points, so each entry has to be in view first.
    for (const char* entry : {"Canvas/Scroll/Content/Bath", "Canvas/Scroll/Content/Animals", "Canvas/Home"})
        EXPECT_TRUE(OnScreen(entry)) << entry;
    player.Tap(ScreenOf("Canvas/Scroll/Content/Bath"));
    ASSERT_TRUE(Reached("bath"));
    EXPECT_EQ(engine::FindObjectsOfType<game::SoundManager>().size(), 1u) << "the bath's own manager went";
    Look("", Survivors());
    EXPECT_TRUE(Showing("GameManager/Global/Audio")) << "outside the lobby, the overlay's sound button";

    Look(test::kBathStage);
    player.RunSeconds(1);
    // The bath's parts are played in this order, each wrapped so that a fatal failure inside a
    // helper ends the whole test instead of letting the next part run on a half-played bath.
    ASSERT_NO_FATAL_FAILURE(Wash());
    ASSERT_NO_FATAL_FAILURE(WrapInTheTowel());
    ASSERT_NO_FATAL_FAILURE(BlowDry());
    // No touch leads home: the scene changes by itself after the last part, so it gets 10 s
    // instead of the usual 3.
    ASSERT_TRUE(Reached("lobby", 10)) << "the bath's end goes home";
    // This pointer was taken in the intro, so using it here relies on the GameManager living
    // through the scene changes.
    EXPECT_TRUE(manager->IsClearGame("bath"));
    Look("");
    EXPECT_TRUE(Showing("Canvas/Scroll/Content/Bath/Cleared")) << "the cleared picture";
    EXPECT_FALSE(Showing("Canvas/Scroll/Content/Bath/Picture"));
    EXPECT_TRUE(Showing("Canvas/Scroll/Content/Animals/Picture")) << "its games are still to play";
    EXPECT_FALSE(Showing("Canvas/Popups/Daily")) << "once a day";
    // The component is looked up again, since the earlier pointer belongs to the lobby shown
    // before the bath.
    EXPECT_NEAR(Find<game::UILobby>("Canvas")->scroll->horizontalNormalizedPosition(), leftAt, 1e-3f)
        << "where it was left";

    PressBack();
    ASSERT_TRUE(Reached("intro"));
    Look("", Survivors());
    EXPECT_TRUE(Showing("GameManager/Intro/Start"));
    // The first press may only leave the lobby; quitting has to wait for the second, made on the
    // intro.
    EXPECT_FALSE(engine::Application::isQuitting());
    PressBack();
    EXPECT_TRUE(engine::Application::isQuitting()) << "the back key on the intro leaves the game";
}

// Quit after the first lobby of the day and start again the same day: no popup, the same gold.
TEST_F(GameFlowTest, ASecondLaunchOnTheSameDayShowsNoPopupAndTheSameGold) {
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch == 1 ? "first launch" : "second launch");
        // Only the game is started again: the fixture, with its user folder and fixed day, stays
        // the same, so the second round finds what the first one stored.
        if (launch == 2) Relaunch("intro");
        ASSERT_NO_FATAL_FAILURE(ToTheIntroScreen());
        player.Tap(ScreenOf("GameManager/Intro/Start"));
        ASSERT_TRUE(Reached("lobby"));
        Look("");
        // Fetched anew in each round, so that no pointer from before the relaunch is used after
        // it.
        auto* data = game::UserDataManager::instance();
        const int day1 = game::TableManager::instance().GetDayLoginReward(1)->goldAmount;
        if (launch == 1) {
            ASSERT_TRUE(Showing("Canvas/Popups/Daily"));
            // Waits past the half second after which the gold comes before closing the popup.
            player.RunSeconds(0.6f);
            player.Tap(ScreenOf("Canvas/Popups/Daily/OK"));
            player.RunSeconds(2);
        } else {
            EXPECT_FALSE(Showing("Canvas/Popups/Daily")) << "once a day";
            // Long enough for a second reward to arrive, were one given, before the gold is
            // compared.
            player.RunSeconds(1);
        }
        EXPECT_EQ(data->GetGold(), day1);
        EXPECT_EQ(game::UIGlobal::instance()->goldAmount->text, std::to_string(day1));
    }
}

// The shipped binary, headless from a fresh user folder: the intro is where it starts, the launch stores
// its login day, and it ends with status 0.
TEST(GameBinary, StartsWithTheIntroSavesTheLaunchAndEndsWell) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-binary");
    std::string out;
    // The quotes keep a folder name with spaces in one piece; the output is printed if the status
    // is not 0.
    EXPECT_EQ(test::RunGame("--headless --seconds 2 --user-dir '" + dir.string() + "'", out), 0) << out;
    std::ifstream log(dir / "meadow.log");
    // A log that is missing reads as an empty string, so the search below fails and reports it.
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    // Two seconds at 60 frames a second make the 120 frames.
    EXPECT_NE(logged.find("played intro for 120 frames"), std::string::npos) << logged;
    // The test now reads the binary's saved values from its own process: the path is set to the
    // same folder, and any preferences still open from earlier are closed before the first read.
    engine::Paths::SetUserData(dir);
    engine::PlayerPrefs::Close();
    EXPECT_NE(engine::PlayerPrefs::GetString("EtcUserInfo").find("\"loginDay\":1"), std::string::npos);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("GameData"));
    // Closed before the path is reset and the folder removed, in the order FreshUser's destructor
    // keeps.
    engine::PlayerPrefs::Close();
    engine::Paths::SetUserData({});
    fs::remove_all(dir);
}

}  // namespace
