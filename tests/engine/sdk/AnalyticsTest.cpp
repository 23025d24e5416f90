// The local analytics stand-in: the check completes on another thread, the first use of the default
// instance starts the service, names it would refuse are raised, and nothing is kept or sent unless the
// settings ask for the developers' event file.
#include "engine/sdk/Analytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The service, the settings and the paths are static and outlive a test, so the fixture resets
// them on both sides. The user folder is created empty up front, which lets a test tell "nothing
// written" from "no folder".
class AnalyticsTest : public testing::Test {
  protected:
    AnalyticsTest() {
        m_dir = test::FreshTempDir("meadow-analytics");
        fs::create_directories(m_dir / "user");
        Paths::SetUserData(m_dir / "user");
        AnalyticsApp::Reset();
    }
    ~AnalyticsTest() override {
        AnalyticsApp::Reset();
        Settings::Reset();
        Paths::SetUserData({});
        fs::remove_all(m_dir);
    }
    // The ASSERT leaves only this helper when it fails, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void LogToFile(bool on) {
        std::ofstream(m_dir / "settings.yaml") << "analyticsLog: " << (on ? "true" : "false") << "\n";
        ASSERT_TRUE(Settings::Load(m_dir / "settings.yaml"));
    }
    // A file that was never created reads as empty text.
    std::string EventFile() const {
        std::ifstream in(m_dir / "user" / AnalyticsApp::kEventFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Sockets this process holds open.
    static int OpenSockets() {
        int n = 0;
        // On Linux each entry here is a link to what the descriptor stands for, and a socket's
        // link reads "socket:" and a number.
        for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            // The error code overload keeps a descriptor that closes during the walk from
            // throwing; its empty path is simply not counted. Searching from position 0 makes
            // rfind a prefix test.
            n += fs::read_symlink(fd.path(), ec).string().rfind("socket:", 0) == 0;
        }
        return n;
    }
    fs::path m_dir;
};

TEST_F(AnalyticsTest, TheCheckCompletesOnAnotherThreadAndTheDefaultInstanceStartsTheService) {
    // Starts at -1, which no check answers here, so a callback that never ran cannot pass for
    // status 0.
    std::atomic<int> status{-1};
    std::thread::id where;
    AnalyticsApp::CheckPrerequisitesAsync([&](AnalyticsStatus s) {
        where = std::this_thread::get_id();
        status = static_cast<int>(s);
    });
    // Has to come before the reads below: the callback writes to locals of this test, and where is
    // not atomic.
    AnalyticsApp::WaitForChecks();
    EXPECT_EQ(status, 0);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_FALSE(AnalyticsApp::IsStarted()) << "the check alone starts nothing";
    AnalyticsApp::DefaultInstance();
    EXPECT_TRUE(AnalyticsApp::IsStarted());
    AnalyticsApp::Reset();
    EXPECT_FALSE(AnalyticsApp::IsStarted());
}

TEST_F(AnalyticsTest, AFailingCheckAnswersItsStatusWithAPrintableName) {
    AnalyticsApp::SetCheckStatus(AnalyticsStatus::UnavailableUpdateRequired);
    std::atomic<int> status{-1};
    AnalyticsApp::CheckPrerequisitesAsync([&](AnalyticsStatus s) { status = static_cast<int>(s); });
    AnalyticsApp::WaitForChecks();
    EXPECT_EQ(status, static_cast<int>(AnalyticsStatus::UnavailableUpdateRequired));
    EXPECT_STREQ(StatusName(AnalyticsStatus::UnavailableUpdateRequired), "UnavailableUpdateRequired");
    EXPECT_STREQ(StatusName(AnalyticsStatus::Available), "Available");
    // A value outside the enumeration still gets a name, never a null pointer.
    EXPECT_STREQ(StatusName(static_cast<AnalyticsStatus>(42)), "Unknown");
}

// The event names fail for being empty, starting with a digit, holding a space or a hyphen, and
// being 43 characters long. After that the event name is valid, so the exception has to come from
// the parameter's name, the 101-character value or the one parameter too many.
TEST_F(AnalyticsTest, NamesTheServiceWouldRefuseAreRaised) {
    AnalyticsApp::DefaultInstance();
    for (const char* bad :
         {"", "9lives", "two words", "dash-ed", "a_name_that_is_much_longer_than_forty_bytes"})
        EXPECT_THROW(Analytics::LogEvent(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Analytics::LogEvent("ok", "bad name", 1), std::invalid_argument);
    EXPECT_THROW(Analytics::SetUserProperty("ok", std::string(101, 'x')), std::invalid_argument);
    const std::vector<AnalyticsParameter> many(Analytics::kMaxParameters + 1, AnalyticsParameter{"p", 1.0});
    EXPECT_THROW(Analytics::LogEvent("ok", many), std::invalid_argument);
    EXPECT_NO_THROW(Analytics::LogEvent("level_start", "level", std::int64_t{3}));
}

TEST_F(AnalyticsTest, WithTheSettingTheEventsGivenAfterTheStartGoToTheDevelopersFile) {
    ASSERT_NO_FATAL_FAILURE(LogToFile(true));
    // Given before the service starts, so it is dropped rather than held back: the expected text
    // begins with level_start.
    Analytics::LogEvent("before_start");
    AnalyticsApp::DefaultInstance();
    Analytics::LogEvent("level_start", "level", 3);
    Analytics::LogEvent("quote", "text", "say \"hi\"\n");
    const AnalyticsParameter both[] = {{"gold", std::int64_t{12}}, {"ratio", 0.5}};
    Analytics::LogEvent("reward", both);
    Analytics::SetUserProperty("favourite", "zoo");
    // Each entry takes one line. Text values are quoted with inner quotes escaped, and the newline
    // turns into a question mark so that it cannot split the entry. Whole numbers are written
    // plainly and fractions with six decimals.
    EXPECT_EQ(EventFile(),
              "event level_start level=3\n"
              "event quote text=\"say \\\"hi\\\"?\"\n"
              "event reward gold=12 ratio=0.500000\n"
              "property favourite=\"zoo\"\n");
}

TEST_F(AnalyticsTest, WithoutTheSettingNothingIsStoredAndNoSocketIsOpened) {
    ASSERT_NO_FATAL_FAILURE(LogToFile(false));
    // Counted before the check runs, so that sockets the test process already held do not matter
    // and one opened by the check, the start or an event would show.
    const int sockets = OpenSockets();
    // Starts the service from inside the callback, on the checking thread. WaitForChecks must
    // return only after the callback has finished, or the service might not have started at the
    // next assertion.
    AnalyticsApp::CheckPrerequisitesAsync([](AnalyticsStatus) { AnalyticsApp::DefaultInstance(); });
    AnalyticsApp::WaitForChecks();
    ASSERT_TRUE(AnalyticsApp::IsStarted());
    Analytics::LogEvent("level_start", "level", 3);
    Analytics::SetUserProperty("favourite", "zoo");
    EXPECT_TRUE(fs::is_empty(m_dir / "user")) << "nothing in the user folder";
    EXPECT_EQ(OpenSockets(), sockets);
}

}  // namespace
}  // namespace engine
