/*
 * Exercises the key-value store behind PlayerPrefs, which keeps typed values in prefs.sqlite
 * inside the user data folder. Each test gets a fresh folder through Paths, and the store opens
 * itself on first use, so calling Close and then reading again proves that a value reached the
 * disk. Some tests go around the API: they write rows with plain SQL, overwrite the file's bytes,
 * or fork a child that uses the same folder. The rest of the contract under test is how failures
 * look to a caller: defaults, Lookup results and a limited number of log lines.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"
#include "support/RawStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PlayerPrefsTest : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = test::FreshTempDir("meadow-prefs");
        Paths::SetUserData(m_dir);
    }
    // The store is closed while its folder still exists, and the path is reset before the folder
    // goes, so the next test cannot reach this one's file.
    void TearDown() override {
        PlayerPrefs::Close();
        Paths::SetUserData({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

using testing::HasSubstr;
using Lookup = PlayerPrefs::Lookup;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `check` in a child process with its own store on the same folder; its exit code.
template <typename Check>
int InChild(Check check) {
    // The child leaves through _exit, which skips destructors and exit handlers: it neither closes
    // the store nor runs the test framework's own shutdown. A child killed by a signal gives -1,
    // which cannot be mistaken for the 0 or 1 of a finished check.
    pid_t pid = fork();
    if (pid == 0) _exit(check() ? 0 : 1);
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlayerPrefsTest, EachKindReadsBackOnlyAsItself) {
    PlayerPrefs::SetInt("stars", -42);
    PlayerPrefs::SetFloat("volume", 0.3f);
    PlayerPrefs::SetString("name", "Lila");
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), -42);
    // Compared exactly: 0.3f has no finite binary form, so a store that rounded through short
    // decimal text could fail here.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Lila");

    // A key of another kind, or none, gives the caller's default.
    EXPECT_EQ(PlayerPrefs::GetFloat("stars", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("stars", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("name", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("name", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, ASetReplacesTheKindToo) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("level", "meadow");
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "meadow");
}

TEST_F(PlayerPrefsTest, KeysAndTextsKeepEveryCharacterAcrossReopen) {
    // Each text serves as key and as value. The quotes would break SQL built by joining strings,
    // and \xff\xfe is not valid UTF-8, so keys have to be handled as raw bytes.
    const std::string texts[] = {
        "it's", "say \"hi\"",     "'); DROP TABLE prefs; --", "ключ",
        "花🌼",  "tab\tnew\nline", "\x01\x7f\xff\xfe",         "%_*?",
    };
    for (const auto& t : texts) PlayerPrefs::SetString(t, "v:" + t);
    PlayerPrefs::Close();
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(PlayerPrefs::HasKey(t));
        EXPECT_EQ(PlayerPrefs::GetString(t), "v:" + t);
    }
    // A LIKE-style key must not match others.
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
}

TEST_F(PlayerPrefsTest, KeysStartingWithAPrefixAreListedInByteOrder) {
    for (const char* key : {"a.2", "b", "a", "a.10", "ab", "a.", "a%", "花.1", "花", "\xff\xfe", "\xff"})
        PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetString("a.1", "text");
    PlayerPrefs::Close();
    using Keys = std::vector<std::string>;
    // Byte order, not number order: "a.10" comes before "a.2" because '1' is less than '2'. In the
    // next list "a%" precedes "a." since '%' is 0x25 and '.' is 0x2e.
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("a."), (Keys{"a.", "a.1", "a.10", "a.2"}));
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("a"), (Keys{"a", "a%", "a.", "a.1", "a.10", "a.2", "ab"}));
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("花."), (Keys{"花.1"}));
    // No byte is greater than 0xff, so a range search cannot get its upper end by raising the last
    // byte of this prefix.
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("\xff"), (Keys{"\xff", "\xff\xfe"}));
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("%"), Keys{}) << "no wildcards";
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("c"), Keys{});
    // Eleven integer keys and the text "a.1" make twelve.
    EXPECT_EQ(PlayerPrefs::KeysStartingWith("").size(), 12u);
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
    PlayerPrefs::SetInt("big", 2147483647);
    PlayerPrefs::SetFloat("tiny", 1e-30f);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::is_regular_file(m_dir / "prefs.sqlite"));
    EXPECT_EQ(PlayerPrefs::GetInt("big"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllRemove) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // Save and Close follow so that the lookups below read the reopened file and not some state
    // left in memory.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
}

TEST_F(PlayerPrefsTest, AnotherFolderIsAnotherStore) {
    PlayerPrefs::SetInt("here", 1);
    // There is no Close here: the store has to notice by itself that the folder changed. The new
    // folder does not exist yet either, and the set below creates it along with the file.
    Paths::SetUserData(m_dir / "other");
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));
    PlayerPrefs::SetInt("there", 2);
    EXPECT_TRUE(fs::is_regular_file(m_dir / "other" / "prefs.sqlite"));
    Paths::SetUserData(m_dir);
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("there"));
}

TEST_F(PlayerPrefsTest, AnotherProcessSeesEachSet) {
    PlayerPrefs::SetString("from-parent", "hello");
    // The parent's store stays open while the child reads, writes and exits without closing.
    EXPECT_EQ(InChild([] {
                  bool seen = PlayerPrefs::GetString("from-parent") == "hello";
                  PlayerPrefs::SetInt("from-child", 77);
                  return seen;
              }),
              0);
    // The child's exit code proves only what it read; its write is proved here, through the
    // connection the parent kept open. The 78 that follows checks the same in the other direction,
    // over a value the child's side had written.
    EXPECT_EQ(PlayerPrefs::GetInt("from-child"), 77);
    PlayerPrefs::SetInt("from-child", 78);
    EXPECT_EQ(InChild([] { return PlayerPrefs::GetInt("from-child") == 78; }), 0);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotOpenLogsOneLineAndGivesDefaults) {
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& dir);
        fs::path (*folder)(const fs::path& dir);
    };
    // Two ways to make opening fail: a parent that is a regular file, so the data folder cannot be
    // created below it, and a directory that occupies the database file's own name.
    const Case cases[] = {
        {"folder below a file", [](const fs::path& dir) { std::ofstream(dir / "file") << "x"; },
         [](const fs::path& dir) { return dir / "file" / "data"; }},
        {"file is a folder", [](const fs::path& dir) { fs::create_directories(dir / "prefs.sqlite"); },
         [](const fs::path& dir) { return dir; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed first, so that a store from the previous case is not still open when its folder
        // is wiped.
        PlayerPrefs::Close();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.prepare(m_dir);
        fs::path folder = c.folder(m_dir);
        Paths::SetUserData(folder);
        LogCapture log;
        // Both values are easy to search for, because the log must name the file but never what
        // was being saved.
        PlayerPrefs::SetInt("score", 987654);
        PlayerPrefs::SetString("name", "secret-value");
        EXPECT_EQ(PlayerPrefs::GetInt("score", 5), 5);
        EXPECT_EQ(PlayerPrefs::GetString("name", "d"), "d");
        EXPECT_FALSE(PlayerPrefs::HasKey("score"));
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::Open());

        // Seven calls meet the store that cannot open, yet exactly one line may name its file: the
        // failure is reported once, not per call. The second case has a path of its own and its
        // own capture, so it must log again.
        int prefsErrors = 0;
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.text.find("987654"), std::string::npos);
            EXPECT_EQ(line.text.find("secret-value"), std::string::npos);
            if (line.text.find((folder / "prefs.sqlite").string()) != std::string::npos) ++prefsErrors;
        }
        EXPECT_EQ(prefsErrors, 1) << testing::PrintToString(log.Texts());
    }
}

TEST_F(PlayerPrefsTest, ALookupTellsAMissingKeyFromAnotherKindAndFromAFailedRead) {
    PlayerPrefs::SetString("text", "meadow");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("number", 30);
    // The setters take real values only, so a row holding NULL has to be written with SQL.
    test::RawStore(PlayerPrefs::FilePath()).Exec("INSERT INTO prefs VALUES ('null', 3, NULL)");
    const struct {
        const char* key;
        Lookup found;
        const char* value;
    } cases[] = {
        {"text", Lookup::Found, "meadow"},      {"empty", Lookup::Found, ""},
        {"number", Lookup::OtherKind, nullptr}, {"null", Lookup::OtherKind, nullptr},
        {"missing", Lookup::Missing, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The out parameter may change only when the result is Found, so a caller's earlier value
        // survives the other outcomes.
        std::string value = "untouched";
        EXPECT_EQ(PlayerPrefs::FindString(c.key, value), c.found);
        EXPECT_EQ(value, c.value ? c.value : "untouched");
    }

    // A read the disk fails says so, and is not a missing key.
    PlayerPrefs::FailNextForTest(PlayerPrefs::Access::Read, 2, SQLITE_IOERR);
    std::string value = "untouched", error;
    EXPECT_EQ(PlayerPrefs::FindString("text", value, &error), Lookup::Failed);
    EXPECT_EQ(value, "untouched");
    EXPECT_THAT(error, HasSubstr("disk I/O error"));
    LogCapture log;
    // Uses up the second of the two injected failures; FindString above took the first. GetString
    // has no way to return an error, so it gives the default and logs one line. The capture starts
    // after the first failure and counts only this one.
    EXPECT_EQ(PlayerPrefs::GetString("text", "default"), "default");
    EXPECT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(PlayerPrefs::FindString("text", value), Lookup::Found) << "only the next two reads fail";
}

TEST_F(PlayerPrefsTest, ACopyKeepsAValueExactlyAndNeverWritesOverAnother) {
    PlayerPrefs::SetString("text", "meadow");
    test::RawStore raw(PlayerPrefs::FilePath());
    // NULL, a number stored where the kind column says 3, and a blob with kind 9: a copy that went
    // through the typed getters and setters would lose or change these. Comparing raw rows shows
    // that kind and value are carried over unread.
    raw.Exec("INSERT INTO prefs VALUES ('null', 3, NULL), ('number', 3, 30), ('odd', 9, x'00ff')");
    for (const char* key : {"text", "null", "number", "odd"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::CopyKey(key, std::string(key) + ".copy"));
        EXPECT_EQ(raw.Row(std::string(key) + ".copy"), raw.Row(key));
    }
    std::string error;
    // An existing target makes the copy fail with a reason, even though the source is fine.
    EXPECT_FALSE(PlayerPrefs::CopyKey("text", "number.copy", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(raw.Row("number.copy"), raw.Row("number")) << "what is there stays";
    EXPECT_FALSE(PlayerPrefs::CopyKey("missing", "missing.copy", &error));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing.copy"));
}

TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndWhatCanStillBeReadIsRescued) {
    // Enough rows for many pages; the last page of the file is then wiped.
    for (int i = 0; i < 200; ++i)
        PlayerPrefs::SetString("row." + std::to_string(i), std::string(200, 'a' + i % 26));
    // Closing first leaves a settled file to read and overwrite, with no open connection that
    // could write to it afterwards.
    PlayerPrefs::Close();
    const fs::path file = PlayerPrefs::FilePath();
    std::string damaged = Contents(file);
    // More than two blocks of 4096 bytes, so wiping the last one still leaves rows to rescue. 200
    // rows of 200 characters come to at least 40000 bytes.
    ASSERT_GT(damaged.size(), 8192u);
    std::fill(damaged.end() - 4096, damaged.end(), '\0');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

    LogCapture log;
    // The first read after the damage does all the work: it finds the fault, moves the file aside,
    // builds a fresh store and copies over what is readable. Row 0 holds 200 times 'a', since 0 %
    // 26 is 0.
    std::string rescued = PlayerPrefs::GetString("row.0");
    ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_THAT(log.lines[0].text, HasSubstr("moved it to " + file.string() + ".damaged-"));
    // The end of the new name is not fixed, so the file is looked up by its prefix.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Contents(aside[0]), damaged) << "kept as it was";
    EXPECT_EQ(rescued, std::string(200, 'a')) << "a record before the wiped page is rescued";
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1) << "the fresh store takes writes";

    // Damaged again the same day: moved under a name of its own.
    PlayerPrefs::Close();
    // This time the whole file is junk without a database header, so nothing can be rescued and
    // "after" is gone. The earlier copy must stay untouched, and the new one takes the suffix ".2"
    // because the plain name is in use.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    EXPECT_FALSE(PlayerPrefs::HasKey("after"));
    EXPECT_EQ(Contents(aside[0]), damaged);
    EXPECT_EQ(Contents(aside[0].string() + ".2"), std::string(8192, 'x'));
}

TEST_F(PlayerPrefsTest, EverySetReachesTheMainFileSoALostLogTakesNothingBack) {
    for (int i = 1; i <= 50; ++i) PlayerPrefs::SetInt("saves", i);
    // The main file alone, as a crash that loses the log leaves it; the store is still open.
    fs::create_directories(m_dir / "copy");
    fs::copy_file(PlayerPrefs::FilePath(), m_dir / "copy" / "prefs.sqlite");
    Paths::SetUserData(m_dir / "copy");
    // Any lower number would mean that the later sets were still only in the log beside the main
    // file.
    EXPECT_EQ(PlayerPrefs::GetInt("saves"), 50);
}

}  // namespace
}  // namespace engine
