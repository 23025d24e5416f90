// The intro screen: its camera follows it, the start button clicks and goes to the lobby, the privacy button
// clicks and opens the page the settings name (the packaged one by default) in the browser.
#include "game/app/Intro.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/system/Application.h"
#include "tests/game/app/AppFixture.h"

namespace game::app_test {
namespace {
using engine::Application;
namespace fs = std::filesystem;

class IntroTest : public AppFixture {
  protected:
    // The shipped settings with another privacy page.
    void UsePrivacyUrl(const std::string& value) {
        std::ifstream shipped(engine::Paths::Content() / "settings.yaml");
        std::stringstream text;
        text << shipped.rdbuf();
        std::string all = text.str();
        // The leading line break ties the match to the start of a line, so the key is not found in
        // the middle of another one; the setting must therefore not be the file's first line. One
        // is added to keep that line break in place.
        const auto line = all.find("\nprivacyPolicyUrl:");
        ASSERT_NE(line, std::string::npos);
        const auto at = line + 1;
        // Replaces up to the next line break, which stays. On a last line without one, find gives
        // npos, and the huge count is cut to the end of the text.
        all.replace(at, all.find('\n', at) - at, "privacyPolicyUrl: \"" + value + "\"");
        // The unnamed stream closes at the end of this statement, so the whole text is written out
        // before Load reads it.
        std::ofstream(m_dir / "settings.yaml") << all;
        ASSERT_TRUE(engine::Settings::Load(m_dir / "settings.yaml"));
    }
    static std::string PageAddress(const std::string& contentPath) {
        return Application::FileURL(engine::Paths::Content() / contentPath);
    }
};

TEST_F(IntroTest, ItsCameraIsOnWhileItShows) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    engine::GameObject* camera = Manager()->intro->camera.get();
    EXPECT_FALSE(camera->activeSelf()) << "off during the video";
    player().RunSeconds(GameManager::kIntroExtraTime + 0.1f);
    EXPECT_TRUE(camera->activeSelf());
    Manager()->intro->gameObject()->SetActive(false);
    EXPECT_FALSE(camera->activeSelf());
}

TEST_F(IntroTest, TheStartButtonClicksAndGoesToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Manager()->intro->OnStartGame();
    EXPECT_TRUE(SoundManager::instance()->ButtonPlayer->isPlaying());
    // The name changes with the request, while the scene itself comes later; hence ActiveScene is
    // checked after the load has run.
    EXPECT_EQ(Loader()->currentScene, "lobby");
    RunUntilLoaded();
    EXPECT_EQ(ActiveScene(), "lobby");
    EXPECT_FALSE(IntroShowing());
}

TEST_F(IntroTest, ThePrivacyButtonOpensThePageTheSettingsName) {
    // An empty setting falls back to kPrivacyPage, a path inside the content folder becomes a file
    // address, and a value with a scheme stays as written. A missing page still gets an address
    // but does not open; a path that leads out of the folder is left as it is and does not open
    // either.
    struct Case {
        std::string setting;
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {"", PageAddress(Intro::kPrivacyPage), true},
        {"privacy/index.html", PageAddress("privacy/index.html"), true},
        {"https://example.org/privacy", "https://example.org/privacy", true},
        {"mailto:parents@example.org", "mailto:parents@example.org", true},
        {"privacy/missing.html", PageAddress("privacy/missing.html"), false},
        {"../outside.html", "../outside.html", false},
    };
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ASSERT_NO_FATAL_FAILURE(UsePrivacyUrl(c.setting));
        EXPECT_EQ(Intro::PrivacyPolicyUrl(), c.address);
        // Clears the address left by the case before, and the next line its click; otherwise a
        // page that fails to open would be judged by the last one that did.
        Application::Reset();
        SoundManager::instance()->ButtonPlayer->Stop();
        Manager()->intro->OnShowPrivatePolicy();
        EXPECT_TRUE(SoundManager::instance()->ButtonPlayer->isPlaying()) << "the click first";
        EXPECT_EQ(Application::lastOpenedURL(), c.opens ? c.address : "");
    }
}

TEST_F(IntroTest, TheShippedPageIsForParentsAndOpensAsAFile) {
    const std::string address = Intro::PrivacyPolicyUrl();
    EXPECT_EQ(address, PageAddress("privacy/index.html"));
    std::ifstream page(engine::Paths::Content() / "privacy" / "index.html");
    std::stringstream text;
    text << page.rdbuf();
    for (const char* says : {"collects nothing", "sends nothing", "shows no ads"})
        EXPECT_NE(text.str().find(says), std::string::npos) << says;
    Application::OpenURL(address);
    EXPECT_EQ(Application::lastOpenedURL(), address);
}

}  // namespace
}  // namespace game::app_test
