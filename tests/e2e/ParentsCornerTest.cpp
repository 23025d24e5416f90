// The parents' corner of the shipped intro, by touch alone: a tap on its button does nothing, a hold of
// 3 s opens it; each setting it makes is stored and read back after a restart, the sound plays at the
// levels chosen, "start again" clears the progress only at its second hold, the drawings folder opens and
// the back key closes the corner.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/FreshLaunch.h"
#include "e2e/PlayedScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/app/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIParentsCorner.h"

namespace {
using game::UIParentsCorner;

// The trailing slash lets a child's name be appended directly. This is a raw pointer, so a string
// literal has to be wrapped in std::string before it can be added.
constexpr const char* kCard = "GameManager/Parents/Panel/Card/";
// The intro's music source plays at this scene volume before the parents' level.
constexpr float kSceneMusicVolume = 0.35f;

// Bases are constructed in the order listed, so FreshUser's constructor has run before
// PlayedScene's and before the walk to the intro screen.
struct ParentsCornerTest : test::FreshUser, test::PlayedScene {
    ParentsCornerTest() : PlayedScene("intro") { ToIntroScreen(); }

    // The video, then the intro screen.
    void ToIntroScreen() {
        // A fatal assertion returns only from this function. In the constructor it still keeps the
        // test body from running, but after Restart the test carries on with its next line.
        ASSERT_NO_FATAL_FAILURE(ToTheIntroScreen());
        ASSERT_TRUE(Showing("GameManager/Intro/Parents"));
    }
    // The default of 3.1 s lies just past the 3 s the button asks for. The position is looked up
    // once, before the press, so the finger stays put even if the screen changes under it.
    void Hold(const std::string& path, float seconds = 3.1f) {
        player.Press(ScreenOf(path));
        player.Step();
        player.RunSeconds(seconds);
        player.Release();
        player.Step();
    }
    void Tap(const std::string& path) { player.Tap(ScreenOf(path)); }
    bool Open() const { return Showing("GameManager/Parents/Panel"); }
    // A missing label gives a text that no check expects, so the comparison fails instead of a
    // null pointer being read.
    std::string Label(const std::string& path) const {
        auto* text = Find<engine::Text>(kCard + path + "/Label");
        return text ? text->text : "(none)";
    }
    // -1 cannot be mistaken for a real level, since the bars run from 0 to 1.
    float Fill(const std::string& bar) const {
        auto* image = Find<engine::Image>(kCard + bar + " Volume/Fill");
        return image ? image->fillAmount() : -1;
    }
    static float MusicVolume() { return game::SoundManager::instance()->BGPlayer->volume(); }
    static float ClickVolume() { return game::SoundManager::instance()->ButtonPlayer->volume(); }
    void Restart() {
        Relaunch("intro");
        ToIntroScreen();
    }
};

TEST_F(ParentsCornerTest, OpensOnlyWhenHeldAndEverySettingIsReadBackAfterARestart) {
    Tap("GameManager/Intro/Parents");
    player.RunSeconds(1);
    EXPECT_FALSE(Open()) << "a child's tap";
    Hold("GameManager/Intro/Parents", 2.5f);
    EXPECT_FALSE(Open()) << "not held long enough";
    Hold("GameManager/Intro/Parents");
    ASSERT_TRUE(Open());
    for (const char* row : {"Sounds Switch", "Music Switch", "Cartoons Switch"})
        EXPECT_EQ(Label(row), "On") << row;
    EXPECT_FLOAT_EQ(Fill("Sounds"), 1);
    EXPECT_FLOAT_EQ(Fill("Music"), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), kSceneMusicVolume);
    EXPECT_FLOAT_EQ(ClickVolume(), 1);

    // Each press moves a level by 0.2: sounds go from 1 to 0.8, music through 0.8, 0.6 and 0.8
    // back to 0.6. The sounds are switched off first, so their level must still change while they
    // are silent.
    for (const char* button : {"Sounds Switch", "Sounds Quieter", "Music Quieter", "Music Quieter",
                               "Music Louder", "Music Quieter", "Cartoons Switch"})
        Tap(kCard + std::string(button));
    // What the corner shows, what the sound plays at, and what the cartoon service reads.
    auto expectChosen = [&] {
        EXPECT_EQ(Label("Sounds Switch"), "Off");
        EXPECT_EQ(Label("Music Switch"), "On");
        EXPECT_EQ(Label("Cartoons Switch"), "Off");
        EXPECT_NEAR(Fill("Sounds"), 0.8f, 1e-5);
        EXPECT_NEAR(Fill("Music"), 0.6f, 1e-5);
        // 0.35 * 0.6 = 0.21: the parents' level scales the scene's own volume rather than
        // replacing it.
        EXPECT_NEAR(MusicVolume(), kSceneMusicVolume * 0.6f, 1e-5);
        // Silent although the bar shows 0.8: the switch mutes without losing the level, which the
        // last check of this test relies on.
        EXPECT_FLOAT_EQ(ClickVolume(), 0) << "the effects are off";
        // The default of -1 tells a stored "off" from a setting that was never written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(UIParentsCorner::kRewardVideos, -1), 0);
        EXPECT_FALSE(UIParentsCorner::RewardVideosAllowed());
    };
    expectChosen();

    Restart();
    // Read before the hold, so the stored level must be applied at launch and not by opening the
    // panel.
    EXPECT_NEAR(MusicVolume(), kSceneMusicVolume * 0.6f, 1e-5) << "before the corner opens";
    Hold("GameManager/Intro/Parents");
    ASSERT_TRUE(Open());
    expectChosen();

    Tap(kCard + std::string("Music Switch"));
    Tap(kCard + std::string("Sounds Switch"));
    Restart();
    EXPECT_FLOAT_EQ(MusicVolume(), 0) << "music off";
    EXPECT_NEAR(ClickVolume(), 0.8f, 1e-5) << "effects on again, at their volume";
}

TEST_F(ParentsCornerTest, StartAgainClearsTheProgressOnlyAtTheSecondHold) {
    auto* data = game::UserDataManager::instance();
    data->AddGold(70);
    Hold("GameManager/Intro/Parents");
    // Changes one setting now, so that the end of the test can tell cleared progress from cleared
    // settings.
    Tap(kCard + std::string("Sounds Switch"));
    const std::string button = kCard + std::string("Start Again Hold");
    EXPECT_EQ(Label("Start Again Hold"), UIParentsCorner::kStartAgain);
    Tap(button);
    EXPECT_EQ(Label("Start Again Hold"), UIParentsCorner::kStartAgain) << "a tap is not a hold";
    Hold(button);
    EXPECT_EQ(Label("Start Again Hold"), UIParentsCorner::kStartAgainSure);
    EXPECT_EQ(data->GetGold(), 70) << "not yet";

    // Closing after the first hold takes back the confirmation, so two more holds are needed
    // below.
    Tap(kCard + std::string("Close"));
    EXPECT_FALSE(Open());
    Hold("GameManager/Intro/Parents");
    EXPECT_EQ(Label("Start Again Hold"), UIParentsCorner::kStartAgain) << "closing called it off";
    Hold(button);
    Hold(button);
    EXPECT_EQ(Label("Start Again Hold"), UIParentsCorner::kStartedAgain);
    EXPECT_EQ(data->GetGold(), 0);
    EXPECT_EQ(data->GetLoginDay(), 0) << "counted anew";

    Restart();
    // The manager is asked for again after the relaunch instead of reusing the earlier pointer.
    EXPECT_EQ(game::UserDataManager::instance()->GetGold(), 0);
    EXPECT_EQ(game::UserDataManager::instance()->GetLoginDay(), 1) << "today is day 1 again";
    Hold("GameManager/Intro/Parents");
    EXPECT_EQ(Label("Sounds Switch"), "Off") << "a setting is not progress";
}

TEST_F(ParentsCornerTest, TheDrawingsFolderOpensAndTheBackKeyClosesTheCorner) {
    Hold("GameManager/Intro/Parents");
    // Reset comes before the tap, so the URL read below is the one this tap left.
    engine::Application::Reset();
    Tap(kCard + std::string("Drawings Open"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / UIParentsCorner::kDrawingsFolder));
    // The literal pins the folder's name: changing the constant alone fails here.
    EXPECT_EQ(engine::Application::lastOpenedURL(), engine::Application::FileURL(dir / "drawings"));

    // Down for one frame and up for the next, so the key is not left pressed.
    engine::Input::SetKeyState(engine::KeyCode::Escape, true);
    player.Step();
    engine::Input::SetKeyState(engine::KeyCode::Escape, false);
    player.Step();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(engine::Application::isQuitting()) << "the back key closed the corner, not the game";
    EXPECT_TRUE(Showing("GameManager/Intro/Start"));
}

}  // namespace
