// The analytics service: started at launch once its check answers available, a failed check only logs,
// and the wrappers never let a failure of the service reach the game.
#include "game/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"

namespace game {
namespace {
using engine::AnalyticsApp;
using engine::AnalyticsStatus;

// The player is built before the constructor body runs, so the service's object is created inside
// a running player. The service pointer does not own the component.
class AnalyticsServiceTest : public testing::Test {
  protected:
    AnalyticsServiceTest() {
        RegisterTypes();
        service = engine::GameObject::Create("Services")->AddComponent<AnalyticsService>();
    }
    engine::Player player;
    AnalyticsService* service = nullptr;
};

TEST_F(AnalyticsServiceTest, TheServiceStartsWhenItsCheckAnswersAvailable) {
    engine::LogCapture log;
    service->InitAnalytics();
    // The check answers on its own time, so the test waits for it; read earlier, IsStarted could
    // still be false.
    AnalyticsApp::WaitForChecks();
    EXPECT_TRUE(AnalyticsApp::IsStarted());
    // A successful start is silent; only a failed check writes a line.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnalyticsServiceTest, AFailedCheckLogsItsStatusAndStartsNothing) {
    // The status has to be set before InitAnalytics starts the check that reports it.
    AnalyticsApp::SetCheckStatus(AnalyticsStatus::UnavailableMissing);
    engine::LogCapture log;
    service->InitAnalytics();
    AnalyticsApp::WaitForChecks();
    EXPECT_FALSE(AnalyticsApp::IsStarted());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "Could not resolve all analytics dependencies: UnavailableMissing");
}

TEST_F(AnalyticsServiceTest, TheWrappersSwallowWhatTheServiceRaises) {
    AnalyticsApp::DefaultInstance();
    // Shows that the bare call does throw, so the calls below pass because the wrappers catch and
    // not because nothing was raised.
    ASSERT_THROW(engine::Analytics::LogEvent(""), std::invalid_argument) << "the service raises";
    const std::vector<engine::AnalyticsParameter> tooMany(30, engine::AnalyticsParameter{"p", 1.0});
    EXPECT_NO_THROW(AnalyticsService::LogEvent(""));
    // The explicit argument types pick the overload: text, 32-bit, 64-bit and floating-point
    // values each go through their own wrapper call, and the plain "v" would leave the choice to
    // conversions.
    EXPECT_NO_THROW(AnalyticsService::LogEvent("ok", "bad name", std::string_view("v")));
    EXPECT_NO_THROW(AnalyticsService::LogEvent("ok", "bad name", std::int32_t{1}));
    EXPECT_NO_THROW(AnalyticsService::LogEvent("ok", "bad name", std::int64_t{1}));
    EXPECT_NO_THROW(AnalyticsService::LogEvent("ok", "bad name", 1.5));
    EXPECT_NO_THROW(AnalyticsService::LogEvent("ok", tooMany));
    EXPECT_NO_THROW(AnalyticsService::SetUserProperty("bad name", "v"));
    // A valid event after all the refused ones goes through without a throw as well.
    EXPECT_NO_THROW(AnalyticsService::LogEvent("fine", "level", std::int32_t{2}));
}

TEST_F(AnalyticsServiceTest, ItsObjectSurvivesSceneChanges) {
    // Any scene name yields an empty scene, so "Next" can be loaded without content on disk.
    engine::SceneManager::SetSceneSource(
        [](const std::string& name, std::string&) { return std::make_unique<engine::Scene>(name); });
    player.Step();
    engine::SceneManager::LoadSceneAsync("Next");
    player.Step(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_TRUE(AnalyticsService::IsInstance());
    // The object now belongs to the scene that is kept across loads, which is why replacing the
    // active scene did not destroy it.
    EXPECT_EQ(service->gameObject()->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
}  // namespace game
