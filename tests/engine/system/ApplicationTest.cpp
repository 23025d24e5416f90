/*
 * Checks which links Application hands on to be opened and how its run-wide state is set and put
 * back. The link tests go through tables: each row calls OpenURL once, then compares what the
 * handler received, or what was recorded without a handler, with the log. A refused link has to
 * leave a log line and reach nobody. File addresses are judged against the two roots set in Paths,
 * so that test builds its own folder tree first. The state is static and outlives a test, which is
 * why the fixture resets it after each one.
 */
#include "engine/system/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class ApplicationTest : public testing::Test {
  protected:
    void TearDown() override {
        // The handlers hold references to vectors local to a test, so they must be gone before
        // another test opens a link.
        Application::SetOpenURLHandler(nullptr);
        Application::Reset();
    }
};

struct UrlCase {
    const char* url;
    // True when the link must be handed on unchanged, false when it must be refused and logged.
    bool opens;
};
// Web and mail schemes pass in any letter case. Refused are other schemes, a link with no scheme,
// a scheme with nothing behind it, and a link holding a blank or a line break. The file address
// fails here because it names nothing in the content or the player's data.
const UrlCase kUrls[] = {
    {"https://example.org/privacy", true},
    {"http://example.org", true},
    {"HTTPS://EXAMPLE.ORG/", true},
    {"mailto:parents@example.org", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"intent://scan#Intent;end", false},
    {"example.org", false},
    {"https://", false},
    {"", false},
    {"https://example.org/a b", false},
    {"https://example.org/\nSpoofed line", false},
};

TEST_F(ApplicationTest, OpenURLGivesWebAndMailLinksToTheHandlerOnly) {
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        // Emptied for each row, so that a link left from the row before cannot pass for this one.
        opened.clear();
        LogCapture capture;
        Application::OpenURL(c.url);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(capture.Contains("Application.OpenURL: refused"), !c.opens);
        EXPECT_FALSE(capture.Contains("\nSpoofed"));  // one line, whatever the link holds
    }
}

TEST_F(ApplicationTest, HeadlessOpenURLLogsAndRecordsTheLink) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        // A link known to open goes first, so a refused one can be seen to leave lastOpenedURL
        // alone. The log capture starts after it and does not count its line.
        Application::OpenURL("mailto:before@example.org");
        LogCapture capture;
        Application::OpenURL(c.url);
        // For the empty link the text looked for is just "OpenURL " with its blank; the refusal
        // has a colon at that place and is not counted.
        EXPECT_EQ(capture.Count(std::string("OpenURL ") + c.url), c.opens ? 1 : 0);
        EXPECT_EQ(Application::lastOpenedURL(), c.opens ? c.url : "mailto:before@example.org");
    }
    Application::Reset();
    EXPECT_EQ(Application::lastOpenedURL(), "");
}

// A packaged page opens as a file address, and so does a folder of the player's data (the file manager
// shows it); no other file or folder does, however the address reaches it.
TEST_F(ApplicationTest, OpenURLOpensFilesOfTheContentAndFoldersOfThePlayersDataOnly) {
    namespace fs = std::filesystem;
    const fs::path dir = test::FreshTempDir("meadow-app-url");
    // The blank in the folder name makes FileURL escape something, so the page's address contains
    // %20.
    fs::create_directories(dir / "content" / "my pages");
    std::ofstream(dir / "content" / "my pages" / "index.html") << "<p>hello</p>";
    std::ofstream(dir / "outside.html") << "<p>not ours</p>";
    // Lies in the content but leads out of it; judging by the address alone would let it through.
    fs::create_symlink(dir / "outside.html", dir / "content" / "link.html");
    fs::create_directories(dir / "user" / "drawings");
    std::ofstream(dir / "user" / "prefs.sqlite") << "store";
    // The same trick for folders: a link in the player's data that leads to the folder above it.
    fs::create_symlink(dir, dir / "user" / "up");
    Paths::SetContent(dir / "content");
    Paths::SetUserData(dir / "user");
    // Only the blank is escaped; the slashes between the folders stay.
    const std::string page = Application::FileURL(dir / "content" / "my pages" / "index.html");
    EXPECT_EQ(page, "file://" + (dir / "content").string() + "/my%20pages/index.html");
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {page, true},
        {Application::FileURL(dir / "content" / "my pages" / ".." / "my pages" / "index.html"), true},
        {"FILE://" + page.substr(7), true},
        {Application::FileURL(dir / "outside.html"), false},
        {"file://" + (dir / "content").string() + "/../outside.html", false},
        {Application::FileURL(dir / "content" / "link.html"), false},
        {Application::FileURL(dir / "content" / "missing.html"), false},
        {Application::FileURL(dir / "content"), false},
        {"file://" + (dir / "content").string() + "/my pages/index.html", false},  // a space unescaped
        {"file://" + (dir / "content").string() + "/my%2", false},
        {"file://host" + (dir / "content").string() + "/my%20pages/index.html", false},
        {Application::FileURL(dir / "user" / "drawings"), true},
        {Application::FileURL(dir / "user"), false},
        {Application::FileURL(dir / "user" / "prefs.sqlite"), false},
        {Application::FileURL(dir / "user" / "up"), false},
        {Application::FileURL(dir / "user" / "drawings" / ".." / ".."), false},
        {Application::FileURL(dir / "content" / "my pages"), false},
    };
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        LogCapture capture;
        Application::OpenURL(c.url);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(capture.Contains("Application.OpenURL: refused"), !c.opens);
    }
    // The roots are static, so they are cleared before the folder they point at is removed.
    // remove_all deletes links without following them, so "up" does not lead it round in a circle.
    Paths::SetContent({});
    Paths::SetUserData({});
    fs::remove_all(dir);
}

// Quit only raises a flag that the program has to look at; the test process itself runs on.
TEST_F(ApplicationTest, QuitRaisesTheFlagUntilReset) {
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    Application::Reset();
    EXPECT_FALSE(Application::isQuitting());
}

TEST_F(ApplicationTest, ResetRestoresTheRunState) {
    // Holds only if earlier tests put the value back, which the fixture's Reset does.
    EXPECT_EQ(Application::targetFrameRate, -1);
    Application::targetFrameRate = 60;
    Application::runInBackground = true;
    Application::SetScreenNeverSleeps(true);
    EXPECT_TRUE(Application::screenNeverSleeps());
    Application::Reset();
    EXPECT_EQ(Application::targetFrameRate, -1);
    EXPECT_FALSE(Application::runInBackground);
    EXPECT_FALSE(Application::screenNeverSleeps());
}

TEST_F(ApplicationTest, PlatformAndDataFolder) {
    // Two different questions: how the program is running, and what it was built for.
    EXPECT_EQ(Application::platform(), RuntimePlatform::Headless);
    EXPECT_EQ(Application::BuildPlatform(), RuntimePlatform::LinuxPlayer);
    // mkdtemp writes the name it chose over the six X characters, so it needs the string's own
    // writable buffer; dir then holds the real path.
    std::string dir = (std::filesystem::temp_directory_path() / "meadow-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    Paths::SetUserData(dir);
    EXPECT_EQ(Application::persistentDataPath(), dir);
    Paths::SetUserData({});
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(Application::version().empty());
}

}  // namespace
}  // namespace engine
