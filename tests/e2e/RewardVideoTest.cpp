// A reward cartoon from the lobby, headless from a fresh user folder, by touch alone: the video button, the
// cartoon full screen to its end, its close button, the page of three gold rewards tapped one by one, and
// the gold kept after the game is started again. Closed after 6 s, it gives no page and no gold. No socket
// is opened and no name looked up on the way.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/PlayedScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RewardedVideoScreen.h"
#include "engine/sdk/RewardedVideo.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSound.h"
#include "game/app/GameManager.h"
#include "game/app/SceneLoader.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIGlobal.h"
#include "support/SocketWatch.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::RewardedVideoScreen;

// A fresh user folder, in place before the game loads.
struct FreshFolder {
    FreshFolder() : dir(test::FreshTempDir("meadow-cartoon")) {
        engine::Settings::Reset();
        engine::Paths::SetUserData(dir);
    }
    ~FreshFolder() {
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        fs::remove_all(dir);
    }
    fs::path dir;
    const int socketsOpen = test::OpenSockets();  // the test run's own, before the game starts
};

struct RewardVideoTest : FreshFolder, test::PlayedScene {
    RewardVideoTest() : PlayedScene("intro") {}

    // Frames while `done` is false, at most `seconds`; the sockets are looked at on every frame.
    template <class F>
    testing::AssertionResult Until(F done, float seconds, const char* what) {
        for (float t = 0; t < seconds; t += player.frameTime()) {
            if (test::OpenSockets() != socketsOpen) return testing::AssertionFailure() << "a socket is open";
            if (done()) return testing::AssertionSuccess();
            player.Step();
        }
        return testing::AssertionFailure() << what << " not within " << seconds << " s";
    }
    // From the launch into the lobby, the day's popup closed and its coins arrived.
    void IntoTheLobby() {
        ASSERT_NO_FATAL_FAILURE(ToTheIntroScreen());
        player.Tap(ScreenOf("GameManager/Intro/Start"));
        ASSERT_TRUE(Until(
            [] {
                return !game::SceneLoader::instance()->loading &&
                       engine::SceneManager::GetActiveScene()->name() == "lobby";
            },
            3, "the lobby"));
        Look("");
        if (Showing("Canvas/Popups/Daily")) {
            player.RunSeconds(0.6f);
            player.Tap(ScreenOf("Canvas/Popups/Daily/OK"));
        }
        player.RunSeconds(2);
    }
    // The cartoon's close button, tapped where it shows.
    void TapClose() {
        engine::RewardedVideoView* view = RewardedVideoScreen::Showing();
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->closeButton->activeInHierarchy());
        Look("", Survivors());
        const engine::Vector2 at = ScreenOf("Rewarded Video/Close");
        Look("");
        player.Tap(at);
    }
    static int Gold() { return game::UserDataManager::instance()->GetGold(); }
};

TEST_F(RewardVideoTest, ACartoonWatchedToItsEndGivesThePageWhoseThreeRewardsAreKept) {
    const int socketsBefore = test::SocketCalls(), lookupsBefore = test::NameLookups();
    ASSERT_NO_FATAL_FAILURE(IntoTheLobby());
    const int before = Gold();
    EXPECT_FALSE(Showing("Canvas/RewardVideo"));
    player.Tap(ScreenOf("Canvas/Video"));
    engine::RewardedVideoView* view = RewardedVideoScreen::Showing();
    ASSERT_TRUE(view) << "the cartoon is on";
    const float length = static_cast<float>(view->player->length());
    EXPECT_GE(length, 10);
    EXPECT_LE(length, 20);
    EXPECT_FALSE(view->closeButton->activeSelf());
    ASSERT_TRUE(Until([&] { return !view->player->isPlaying(); }, length + 1, "the cartoon's end"));
    ASSERT_NO_FATAL_FAILURE(TapClose());
    ASSERT_TRUE(Until([&] { return Showing("Canvas/RewardVideo"); }, 1, "the reward page"));
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);
    for (const char* gold :
         {"Canvas/RewardVideo/Gold1", "Canvas/RewardVideo/Gold2", "Canvas/RewardVideo/Gold3"}) {
        ASSERT_TRUE(Showing(gold));
        player.Tap(ScreenOf(gold));
    }
    ASSERT_TRUE(Until([&] { return !Showing("Canvas/RewardVideo"); }, 2, "the page's end"));
    EXPECT_EQ(Gold(), before + 30);
    player.RunSeconds(2);
    EXPECT_EQ(game::UIGlobal::instance()->goldAmount->text, std::to_string(before + 30))
        << "the coins arrived";
    EXPECT_EQ(test::SocketCalls(), socketsBefore) << "no socket was opened";
    EXPECT_EQ(test::NameLookups(), lookupsBefore) << "no name was looked up";

    Relaunch("intro");
    player.RunSeconds(1);
    EXPECT_EQ(Gold(), before + 30) << "kept across a restart";
}

TEST_F(RewardVideoTest, ACartoonClosedAfterSixSecondsGivesNoPageAndNoGold) {
    ASSERT_NO_FATAL_FAILURE(IntoTheLobby());
    const int before = Gold();
    player.Tap(ScreenOf("Canvas/Video"));
    ASSERT_TRUE(RewardedVideoScreen::Showing());
    player.RunSeconds(6);
    ASSERT_NO_FATAL_FAILURE(TapClose());
    player.RunSeconds(1);
    EXPECT_EQ(RewardedVideoScreen::Showing(), nullptr);
    EXPECT_FALSE(Showing("Canvas/RewardVideo"));
    EXPECT_EQ(Gold(), before);
}

// The shipped cartoons: 10 to 20 s of plain WebM each, small, each with its own sound track.
TEST(RewardCartoons, AreShortSmallAndHaveTheirSound) {
    const fs::path folder = fs::path(MEADOW_CONTENT_DIR) / engine::RewardedVideoService::kFolder;
    for (const char* name : {"sprout", "ducks", "sunmoon"}) {
        SCOPED_TRACE(name);
        const fs::path video = folder / (std::string(name) + ".webm");
        ASSERT_TRUE(fs::exists(video));
        EXPECT_LE(fs::file_size(video), 1536u * 1024u);
        std::string error;
        auto clip = engine::VideoClip::Load(
            std::string(engine::RewardedVideoService::kFolder) + "/" + name + ".webm", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->length, 10);
        EXPECT_LE(clip->length, 20);
        auto sound = engine::SoundOf(*clip, &error);
        ASSERT_TRUE(sound) << error;
        EXPECT_NEAR(sound->length, clip->length, 1);
    }
    engine::VideoClip::ClearCache();
}

// The watch above can fail: it sees a socket that is opened.
TEST(SocketWatch, SeesASocketOpened) {
    const int calls = test::SocketCalls(), open = test::OpenSockets();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(test::SocketCalls(), calls + 1);
    EXPECT_EQ(test::OpenSockets(), open + 1);
    ::close(fd);
    EXPECT_EQ(test::OpenSockets(), open);
}

}  // namespace
