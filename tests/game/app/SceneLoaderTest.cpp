// The scene loader: the back key's way between scenes, the names and the callbacks around the cover's fades,
// the settle, the log line, and loads asked for while one runs or while the overlay is hidden.
#include "game/app/SceneLoader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/system/Application.h"
#include "tests/game/app/AppFixture.h"

namespace game::app_test {
namespace {
using engine::Application;
using engine::LogCapture;

class SceneLoaderTest : public AppFixture {
  protected:
    // Appends `what` and the time it happened.
    Callback Note(const std::string& what) {
        return [this, what] {
            events.push_back(what);
            times.push_back(engine::Time::time);
        };
    }
    std::vector<std::string> events;
    std::vector<float> times;
};

struct Back {
    const char* name;
    const char* current;
    const char* prev;
    bool loading;
    const char* loads;  // the scene asked for, "" for none
    bool quits;
};

class SceneLoaderBackTest : public SceneLoaderTest, public testing::WithParamInterface<Back> {};

TEST_P(SceneLoaderBackTest, TheBackKeyGoesWhereTheTableSays) {
    const Back& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Overlay()->ShowGold(true);
    SceneLoader* loader = Loader();
    loader->currentScene = c.current;
    loader->prevScene = c.prev;
    loader->loading = c.loading;
    PressBack();
    EXPECT_EQ(Application::isQuitting(), c.quits);
    if (*c.loads) {
        EXPECT_TRUE(loader->loading);
        EXPECT_EQ(loader->currentScene, c.loads);
        EXPECT_EQ(loader->prevScene, c.current);
    } else {
        EXPECT_EQ(loader->loading, c.loading) << "nothing asked for";
        EXPECT_EQ(loader->currentScene, c.current);
        EXPECT_EQ(loader->prevScene, c.prev);
    }
    // Back from the lobby is the game manager's way to the intro, which hides the gold display first.
    EXPECT_EQ(GoldShowing(), std::string(c.loads) != "intro");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderBackTest,
    testing::Values(Back{"LobbyToIntro", "lobby", "intro", false, "intro", false},
                    Back{"IntroQuits", "intro", "", false, "", true},
                    Back{"GameToLobby", "bath", "lobby", false, "lobby", false},
                    Back{"GameToItsSelectionScreen", "bath", "animals", false, "animals", false},
                    Back{"SelectionScreenToLobby", "animals", "lobby", false, "lobby", false},
                    Back{"GameStartedDirectlyStays", "bath", "", false, "", false},
                    Back{"LobbyWhileLoading", "lobby", "intro", true, "", false},
                    Back{"IntroWhileLoading", "intro", "", true, "", false},
                    Back{"GameWhileLoading", "bath", "lobby", true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, DuringTheFadeInTheNamesAreAlreadyTheNewOnes) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    EXPECT_EQ(Loader()->currentScene, "intro") << "the intro scene's name from creation";
    Loader()->StartLoadScene("bath", nullptr, nullptr);
    player().RunSeconds(kFadeInLength / 2);
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_TRUE(Cover()->GetComponent<engine::Animation>()->IsPlaying(UIGlobal::kFadeIn));
    EXPECT_EQ(ActiveScene(), "intro") << "the old scene still shows under the cover";
    EXPECT_TRUE(Loader()->loading);
    EXPECT_EQ(Loader()->currentScene, "bath");
    EXPECT_EQ(Loader()->prevScene, "intro");
}

// finish2 runs under the cover before it fades out, 0.1 s after the new scene is in place (it is ready at
// once); finish runs once the cover has gone; the log line comes with the start of the fade-out.
TEST_F(SceneLoaderTest, Finish2RunsUnderTheCoverAfterTheSettleAndFinishAfterTheCoverHasGone) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    auto* anim = Cover()->GetComponent<engine::Animation>();
    bool coverAtFinish2 = false, fadingAtFinish2 = true, loadingAtFinish2 = true, coverAtFinish = true;
    int logLinesAtFinish2 = -1;
    LogCapture log;
    Loader()->StartLoadScene(
        "bath",
        [&] {
            events.push_back("finish");
            times.push_back(engine::Time::time);
            coverAtFinish = Cover()->activeSelf();
        },
        [&] {
            events.push_back("finish2");
            times.push_back(engine::Time::time);
            coverAtFinish2 = Cover()->activeSelf();
            fadingAtFinish2 = anim->IsPlaying(UIGlobal::kFadeOut);
            loadingAtFinish2 = Loader()->loading;
            logLinesAtFinish2 = static_cast<int>(log.lines.size());
        });
    float inPlace = -1;
    for (int i = 0; i < 120 && events.size() < 2; ++i) {
        player().Step();
        if (inPlace < 0 && ActiveScene() == "bath") inPlace = engine::Time::time;
    }
    ASSERT_EQ(events, (std::vector<std::string>{"finish2", "finish"}));
    EXPECT_TRUE(coverAtFinish2);
    EXPECT_FALSE(fadingAtFinish2) << "finish2 comes before the fade-out starts";
    EXPECT_FALSE(loadingAtFinish2);
    EXPECT_FALSE(coverAtFinish) << "finish comes after the cover is gone";
    EXPECT_GE(times[0] - inPlace, SceneLoader::kSettleTime - 1e-4f)
        << "the settle, though the scene was ready";
    EXPECT_LT(times[0] - inPlace, SceneLoader::kSettleTime + 2 * player().frameTime());
    EXPECT_NEAR(times[1] - times[0], kFadeOutLength, 2 * player().frameTime());
    EXPECT_EQ(logLinesAtFinish2, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0].text;
    ASSERT_EQ(line.rfind("Load Scene ", 0), 0u) << line;
    float seconds = -1;
    const std::string number = line.substr(11);
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    EXPECT_TRUE(error == std::errc{} && end == number.data() + number.size()) << line;
    EXPECT_GT(seconds, SceneLoader::kSettleTime) << "real seconds from the start of the load";
    EXPECT_LT(seconds, 1);
}

// A child taps an entry twice, or an entry and then the home button: the first load goes on alone.
struct Second {
    const char* name;
    float after;  // seconds after the first request
};

class SceneLoaderSecondTest : public SceneLoaderTest, public testing::WithParamInterface<Second> {};

TEST_P(SceneLoaderSecondTest, ASecondLoadWhileOneRunsIsIgnoredWithOneLine) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Loader()->StartLoadScene("bath", Note("bath finish"), Note("bath finish2"));
    player().RunSeconds(GetParam().after);
    ASSERT_TRUE(Loader()->loading);
    LogCapture log;
    Loader()->StartLoadScene("garden", Note("garden finish"), Note("garden finish2"));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"StartLoadScene garden: ignored, bath is loading"});
    EXPECT_EQ(Loader()->currentScene, "bath");
    EXPECT_EQ(Loader()->prevScene, "intro") << "the way back is the one of the load under way";
    RunUntilLoaded();
    player().RunSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"bath finish2", "bath finish"}));
    EXPECT_EQ(ActiveScene(), "bath");
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_FALSE(Loader()->loading);
    int loads = 0;
    for (const auto& l : log.lines) loads += l.text.rfind("Load Scene ", 0) == 0;
    EXPECT_EQ(loads, 1) << "one load, behind one cover";
}

INSTANTIATE_TEST_SUITE_P(Moments, SceneLoaderSecondTest,
                         testing::Values(Second{"DuringTheFadeIn", kFadeInLength / 2},
                                         Second{"DuringTheSettle", kFadeInLength + 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The overlay is hidden while the video plays (and absent in a run without one): the load goes on without
// the cover, finish2 then finish, and the back key works afterwards.
TEST_F(SceneLoaderTest, WithTheOverlayHiddenTheLoadGoesOnWithoutTheCover) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_FALSE(OverlayShowing());
    Loader()->StartLoadScene("bath", Note("finish"), Note("finish2"));
    RunUntilLoaded();
    EXPECT_EQ(events, (std::vector<std::string>{"finish2", "finish"}));
    EXPECT_EQ(ActiveScene(), "bath");
    EXPECT_FALSE(Loader()->loading);
    EXPECT_FALSE(Cover()->activeSelf());
    Loader()->prevScene = "lobby";
    PressBack();
    EXPECT_EQ(Loader()->currentScene, "lobby") << "the back key is alive";
}

TEST_F(SceneLoaderTest, WithoutAnOverlayTheLoadGoesOnWithoutTheCover) {
    scenes["intro"] = [](engine::Scene& scene) {
        engine::GameObject* root = scene.AddRoot(engine::GameObject::CreateDetached("SceneLoader"));
        root->AddComponent<SceneList>()->intro.sceneName = "intro";
        root->AddComponent<SceneLoader>();
    };
    engine::SceneManager::LoadSceneAsync("intro");
    player().Step(2);
    ASSERT_FALSE(UIGlobal::IsInstance());
    Loader()->StartLoadScene("bath", Note("finish"), Note("finish2"));
    RunUntilLoaded();
    EXPECT_EQ(events, (std::vector<std::string>{"finish2", "finish"}));
    EXPECT_EQ(ActiveScene(), "bath");
    EXPECT_FALSE(Loader()->loading);
}

// The lobby hides the overlay in finish2 when the daily popup opens: the cover goes with it, and finish
// still comes.
TEST_F(SceneLoaderTest, AnOverlayHiddenByFinish2TakesTheCoverAndFinishStillRuns) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Loader()->StartLoadScene("bath", Note("finish"), [this] {
        Note("finish2")();
        Overlay()->gameObject()->SetActive(false);
    });
    player().RunSeconds(kFadeInLength + 0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"finish2", "finish"}));
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_FALSE(Loader()->loading);
}

TEST_F(SceneLoaderTest, SetPrevSceneLobbyPointsTheBackKeyAtTheLobby) {
    ASSERT_NO_FATAL_FAILURE(LaunchToIntro());
    Loader()->currentScene = "animals";
    Loader()->prevScene = "bath";
    Loader()->SetPrevSceneLobby();
    EXPECT_EQ(Loader()->prevScene, "lobby");
}

}  // namespace
}  // namespace game::app_test
