/*
 * Checks where Paths finds the content, the player's data and the logs, and which relative paths
 * it agrees to resolve. The folder tests set up several sources at once and check that the
 * strongest wins: a folder set in code, then the program's own environment variable, then the
 * general defaults. Environment and Paths overrides both belong to the whole process, so EnvVar
 * and the fixture put them back after each test. The remaining tests cover moving old saves, a
 * data folder that cannot be made, and paths that try to leave the content root.
 */
#include "engine/system/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    // A value of nullopt removes the variable for the test. The old value is copied into a string
    // before the change, because the pointer from getenv may not survive it.
    EnvVar(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Objects are destroyed in reverse order, so two of them may hold the same variable: the later
    // one restores what the earlier had set, then the earlier one restores the original.
    ~EnvVar() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

  private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Empty means the variable did not exist, which is not the same as existing with an empty
    // value.
    std::optional<std::string> m_old;
};

class PathsTest : public testing::Test {
  protected:
    void SetUp() override { m_dir = test::FreshTempDir("meadow-paths"); }
    void TearDown() override {
        // Clears both overrides before the folder goes, so no later test inherits a path into it.
        Paths::SetContent({});
        Paths::SetUserData({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

TEST_F(PathsTest, ContentPrefersSetContentThenEnvThenBuildFolder) {
    EnvVar env("MEADOW_CONTENT_DIR", std::nullopt);
    // Here the name is a macro fixed when the test is built, not the environment variable of the
    // same name.
    EXPECT_EQ(Paths::Content(), fs::path(MEADOW_CONTENT_DIR));
    {
        // Lives only inside the block. Clearing the set folder brings the variable's one back, so
        // SetContent hides the variable and does not replace it.
        EnvVar set("MEADOW_CONTENT_DIR", (m_dir / "env").string());
        EXPECT_EQ(Paths::Content(), m_dir / "env");
        Paths::SetContent(m_dir / "set");
        EXPECT_EQ(Paths::Content(), m_dir / "set");
        Paths::SetContent({});
        EXPECT_EQ(Paths::Content(), m_dir / "env");
    }
}

// Each stage adds a stronger source and leaves the weaker ones in place, so it also shows which
// one wins. A general folder, from HOME or XDG_DATA_HOME, gets "meadow" added; one meant for the
// program is used exactly as given.
TEST_F(PathsTest, UserDataFollowsOverrideEnvXdgThenHomeAndIsCreated) {
    EnvVar home("HOME", (m_dir / "home").string());
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar user("MEADOW_USER_DIR", std::nullopt);
    EXPECT_EQ(Paths::UserData(), m_dir / "home" / ".local" / "share" / "meadow");
    EXPECT_TRUE(fs::is_directory(m_dir / "home" / ".local" / "share" / "meadow"));

    EnvVar xdgSet("XDG_DATA_HOME", (m_dir / "xdg").string());
    EXPECT_EQ(Paths::UserData(), m_dir / "xdg" / "meadow");
    EXPECT_TRUE(fs::is_directory(m_dir / "xdg" / "meadow"));

    // Neither "env" nor "deep" exists yet, so the missing parents have to be made as well.
    EnvVar userSet("MEADOW_USER_DIR", (m_dir / "env" / "deep").string());
    EXPECT_EQ(Paths::UserData(), m_dir / "env" / "deep");
    EXPECT_TRUE(fs::is_directory(m_dir / "env" / "deep"));

    Paths::SetUserData(m_dir / "flag" / "a" / "b");
    EXPECT_EQ(Paths::UserData(), m_dir / "flag" / "a" / "b");
    EXPECT_TRUE(fs::is_directory(m_dir / "flag" / "a" / "b"));
}

// A data folder given by variable or in code takes the logs too, with nothing added to it.
// Otherwise they go below the state folder, which is separate from the default place for saves.
TEST_F(PathsTest, LogsGoToTheGivenDataFolderElseXdgStateElseHome) {
    EnvVar home("HOME", (m_dir / "home").string());
    EnvVar state("XDG_STATE_HOME", std::nullopt);
    EnvVar user("MEADOW_USER_DIR", std::nullopt);
    EXPECT_EQ(Paths::Logs(), m_dir / "home" / ".local" / "state" / "meadow");
    EnvVar stateSet("XDG_STATE_HOME", (m_dir / "state").string());
    EXPECT_EQ(Paths::Logs(), m_dir / "state" / "meadow");
    EnvVar userSet("MEADOW_USER_DIR", (m_dir / "env").string());
    EXPECT_EQ(Paths::Logs(), m_dir / "env");
    Paths::SetUserData(m_dir / "flag");
    EXPECT_EQ(Paths::Logs(), m_dir / "flag");
}

// From prefix/bin/meadow the answer is prefix/share/meadow. The program file is never created
// here; settings.yaml alone decides whether the folder counts as content, and without it the
// answer is an empty path.
TEST_F(PathsTest, InstalledContentIsTheShareFolderBesideTheProgram) {
    fs::create_directories(m_dir / "prefix" / "share" / "meadow");
    EXPECT_EQ(Paths::InstalledContent(m_dir / "prefix" / "bin" / "meadow"), fs::path())
        << "no settings there";
    std::ofstream(m_dir / "prefix" / "share" / "meadow" / "settings.yaml") << "{}";
    EXPECT_EQ(Paths::InstalledContent(m_dir / "prefix" / "bin" / "meadow"),
              m_dir / "prefix" / "share" / "meadow");
}

// The saves of an older version move to the data folder in force, unless that already holds saves or a
// folder was given on purpose.
TEST_F(PathsTest, OldSavesMoveOnlyIntoAnEmptyDefaultDataFolder) {
    EnvVar home("HOME", (m_dir / "home").string());
    EnvVar xdg("XDG_DATA_HOME", std::nullopt);
    EnvVar user("MEADOW_USER_DIR", std::nullopt);
    const fs::path old = Paths::OldUserData();
    EXPECT_EQ(old, m_dir / "home" / ".meadow");
    const fs::path target = m_dir / "home" / ".local" / "share" / "meadow";
    // Called twice, since a successful move takes the old folder away.
    auto makeOld = [&] {
        fs::create_directories(old / "drawings");
        std::ofstream(old / "prefs.sqlite") << "old store";
        std::ofstream(old / "drawings" / "a.png") << "png";
    };
    // A file that cannot be opened reads as an empty string, so a missing save fails the
    // comparison instead of stopping the test.
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    EXPECT_FALSE(Paths::MoveOldUserData(old)) << "nothing there";
    makeOld();
    fs::create_directories(target);  // made empty by an earlier look
    // An empty target does not count as holding saves. The whole tree moves, the subfolder
    // included, and the old folder is gone afterwards.
    EXPECT_TRUE(Paths::MoveOldUserData(old));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(read(target / "prefs.sqlite"), "old store");
    EXPECT_EQ(read(target / "drawings" / "a.png"), "png");

    makeOld();
    std::ofstream(target / "prefs.sqlite") << "new store";
    // A refused move changes neither side: the new store keeps its text and the old one stays
    // where it was.
    EXPECT_FALSE(Paths::MoveOldUserData(old)) << "saves are already there";
    EXPECT_EQ(read(target / "prefs.sqlite"), "new store");
    EXPECT_TRUE(fs::exists(old / "prefs.sqlite"));

    // With the default folder gone, the given folder is the only reason left to refuse.
    fs::remove_all(target);
    Paths::SetUserData(m_dir / "given");
    EXPECT_FALSE(Paths::MoveOldUserData(old)) << "a given folder is used as it is";
    EXPECT_TRUE(fs::exists(old / "prefs.sqlite"));
}

TEST_F(PathsTest, UserDataThatCannotBeCreatedLogsOnce) {
    // A plain file stands where a parent folder is needed, so making the folder fails whatever
    // rights the test runs with.
    std::ofstream(m_dir / "file") << "x";
    Paths::SetUserData(m_dir / "file" / "meadow");
    LogCapture log;
    Paths::UserData();
    Paths::UserData();
    // Two calls, one line: the failure is remembered, so code that asks for the folder often does
    // not fill the log.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find((m_dir / "file" / "meadow").string()), std::string::npos);
}

TEST_F(PathsTest, ResolveKeepsPathsInsideTheContentRoot) {
    Paths::SetContent(m_dir);
    struct Case {
        const char* relative;
        const char* inside;  // nullptr: refused
    };
    // Each ".." takes back one folder. "a/b/../../c" goes down two and up two and leaves "c";
    // "a/b/../../../x" goes one higher than the root and is refused. "../content/x" is refused for
    // its first step, wherever it leads later. "", "." and "a/.." name the root itself, which is
    // refused too.
    const Case cases[] = {
        {"sounds/pop.wav", "sounds/pop.wav"},
        {"./art/sun.png", "art/sun.png"},
        {"Deco/Icon/", "Deco/Icon"},
        {"a/../b.png", "b.png"},
        {"a/b/../../c", "c"},
        {"a//b", "a/b"},
        {"..", nullptr},
        {"../content/x", nullptr},
        {"a/../../x", nullptr},
        {"a/b/../../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(Paths::Resolve(c.relative), c.inside ? m_dir / c.inside : fs::path());
    }
}

TEST_F(PathsTest, ResolveRefusesAnEmbeddedNul) {
    // The length of 14 counts the NUL and what follows it. Without it the string would end at the
    // NUL and hold just "a.png", and the test would check an ordinary path.
    Paths::SetContent(m_dir);
    EXPECT_EQ(Paths::Resolve(std::string("a.png\0/../../x", 14)), fs::path());
}

}  // namespace
}  // namespace engine
