/*
 * Damages stored progress in many ways and checks what the next launch makes of it: what is
 * played, what is kept aside, what is logged and what is written back. The tests put records in
 * through PlayerPrefs or change the SQLite file behind its back, start a run with Launch, add
 * gold, then read the store again. The game data is encrypted under the key from the settings,
 * while the counters are plain JSON, so each has its own ways to break. PlayerPrefs holds one
 * connection for the whole process, so it is closed before the file is touched directly.
 */
#include "game/data/UserDataManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "UserDataManagerFixture.h"
#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "game/data/AES256Cipher.h"
#include "support/RawStore.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

using testing::HasSubstr;

// What Load does with stored records it cannot read, and where the cipher key comes from.
class UserDataManagerRecoveryTest : public UserDataManagerTest {
  protected:
    // A player's progress: 30 gold, a decorated room, counters.
    static constexpr const char* kSaved =
        R"({"goldList":[{"value":-70,"randValue":100}],"decoList":[{"decoIndex":"House","itemList":[]}],)"
        R"("decoBuyList":[]})";
    // The audio state differs from 0 so that a test can tell these counters were read.
    static constexpr const char* kCounters = R"({"loginDay":3,"lastLoginDay":999,"audioState":1})";
    fs::path User() const { return m_dir / "user"; }
    // Gives each case the same healthy start. Emptying the folder removes stores set aside by the
    // case before, which would upset the count in StoresAside. The final close leaves the file to
    // the damage step with no connection open on it.
    void StoreProgress() {
        PlayerPrefs::Close();
        fs::remove_all(User());
        fs::create_directories(User());
        // The amount is the sum of the two stored fields, -70 + 100 = 30.
        PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kSaved, m_key));
        PlayerPrefs::SetString("EtcUserInfo", kCounters);
        PlayerPrefs::Close();
    }
    // The store files moved aside as damaged.
    std::vector<fs::path> StoresAside() const {
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(User())) {
            std::string name = entry.path().filename().string();
            // SQLite's companion files may be moved along with the store; leaving them out makes
            // one moved store count as one.
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                aside.push_back(entry.path());
        }
        return aside;
    }
};

// Reads in binary so that comparisons hold byte for byte; a file that cannot be opened gives an
// empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes at the end of the statement, so the new bytes are in the file before a launch
// opens it.
void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `check` in a child process; its exit code.
int InChild(const std::function<int()>& check) {
    // The child leaves through _exit and so never returns into the test runner, where its TearDown
    // would delete the folder the parent still uses.
    pid_t pid = fork();
    if (pid == 0) _exit(check());
    int status = -1;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no check returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each case goes through the same steps: store healthy progress, damage it, note the damaged
// bytes, launch and earn three gold, look for the damaged original, launch again. The order
// matters, as the note has to be taken before the launch can move or replace anything.
TEST_F(UserDataManagerRecoveryTest, EveryKindOfDamageStartsTheGameWithTheProgressReadOrKeptAside) {
    enum class Outcome {
        Read,         // the progress is played
        RecordAside,  // the damaged record is kept under "<entry>.damaged.1", exactly as it was
        StoreAside,   // the damaged file is kept beside the fresh store, byte for byte
        LeftAsItIs,   // nothing of this run is written over it; the next launch reads it
    };
    // The cut and flipped cases are made from this text, so before the damage it is a record the
    // game could read.
    const std::string sealed = *AES256Cipher::AES_encrypt(kSaved, m_key);
    // Only builds the damage; it runs later, once StoreProgress has made the row it updates. The
    // value is an SQL expression, so texts bring their own quotes and NULL goes in bare.
    auto record = [](const std::string& entry, const std::string& valueSql) {
        return [=] {
            test::RawStore(PlayerPrefs::FilePath())
                .Exec("UPDATE prefs SET kind = 3, value = " + valueSql + " WHERE key = '" + entry + "'");
        };
    };
    // Encrypts under the right key, so decryption succeeds and the fault shows only when the JSON
    // is read.
    auto sealedText = [&](const std::string& json) {
        return "'" + *AES256Cipher::AES_encrypt(json, m_key) + "'";
    };
    std::string flipped = sealed;
    // Changes one character in the middle, whatever it was: an 'A' becomes 'B', anything else
    // becomes 'A'. The length stays the same.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    // The brackets balance, so this is well-formed JSON; a parser recursing without a limit could
    // run out of stack on it.
    std::string deep = R"({"goldList":)" + std::string(2000, '[') + std::string(2000, ']') + "}";
    // The file is read when the damage runs, not when the table of cases is built, so it holds the
    // progress stored for that case.
    auto file = [](std::function<std::string(const std::string&)> damage) {
        return [=] { Overwrite(PlayerPrefs::FilePath(), damage(Contents(PlayerPrefs::FilePath()))); };
    };
    // goldAtStart is 30 where the game data itself is still readable, as with damaged counters,
    // and 0 where the run has to begin without it.
    const struct {
        const char* name;
        std::function<void()> damage;
        Outcome outcome;
        int goldAtStart;
        const char* entry = "GameData";
    } cases[] = {
        {"record cut", record("GameData", "'" + sealed.substr(0, sealed.size() / 2) + "'"),
         Outcome::RecordAside, 0},
        {"record flipped", record("GameData", "'" + flipped + "'"), Outcome::RecordAside, 0},
        {"record empty", record("GameData", "''"), Outcome::RecordAside, 0},
        {"record NULL", record("GameData", "NULL"), Outcome::RecordAside, 0},
        {"record an int",
         [] {
             // The number 30 must not pass for the gold: the run starts at 0 and the row is kept
             // aside.
             test::RawStore(PlayerPrefs::FilePath())
                 .Exec("UPDATE prefs SET kind = 1, value = 30 WHERE key = 'GameData'");
         },
         Outcome::RecordAside, 0},
        {"wrong JSON types",
         record("GameData", sealedText(R"({"goldList":[{"value":"-70","randValue":100}]})")),
         Outcome::RecordAside, 0},
        {"deep nesting", record("GameData", sealedText(deep)), Outcome::RecordAside, 0},
        {"negative gold",
         record("GameData",
                sealedText(
                    R"({"goldList":[{"value":-200,"randValue":100}],"decoList":[{"decoIndex":"House"}]})")),
         Outcome::RecordAside, 0},
        {"counters empty", record("EtcUserInfo", "''"), Outcome::RecordAside, 30, "EtcUserInfo"},
        {"counters an int",
         [] {
             // The text stays and only its kind is wrong, so the value alone would still look
             // healthy.
             test::RawStore(PlayerPrefs::FilePath())
                 .Exec("UPDATE prefs SET kind = 1 WHERE key = 'EtcUserInfo'");
         },
         Outcome::RecordAside, 30, "EtcUserInfo"},
        {"store cut", file([](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }),
         Outcome::StoreAside, 0},
        {"store zero-filled", file([](const std::string& bytes) { return std::string(bytes.size(), '\0'); }),
         Outcome::StoreAside, 0},
        {"store random bytes", file([](const std::string& bytes) {
             // The start value is fixed, so every run meets the same noise; the unsigned
             // arithmetic wraps round by design.
             std::string noise(bytes.size(), '\0');
             unsigned state = 12345;
             for (char& ch : noise) ch = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
             return noise;
         }),
         Outcome::StoreAside, 0},
        {"store 0 bytes", file([](const std::string&) { return std::string(); }), Outcome::StoreAside, 0},
        {"store of an unknown layout",
         [] {
             // Leaves a valid SQLite database whose prefs table has other columns, so the file
             // opens and only the layout is wrong.
             fs::remove(PlayerPrefs::FilePath());
             test::RawStore raw(PlayerPrefs::FilePath());
             raw.Exec("CREATE TABLE prefs (name TEXT PRIMARY KEY, data TEXT)");
             raw.Exec("INSERT INTO prefs VALUES ('GameData', 'gold')");
         },
         Outcome::StoreAside, 0},
        {"a failed read at start",
         [] { PlayerPrefs::FailNextForTest(PlayerPrefs::Access::Read, 1, SQLITE_IOERR); },
         Outcome::LeftAsItIs, 0},
        {"a full disk", [] { PlayerPrefs::FailNextForTest(PlayerPrefs::Access::Write, 2, SQLITE_FULL); },
         Outcome::Read, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreProgress();
        c.damage();
        // Read past the store, which would see the damage before the launch does.
        const std::string damagedStore = Contents(PlayerPrefs::FilePath());
        // Fetched as a raw row so that kind and value can be compared exactly later. A store
        // damaged as a whole is left out, since it may not open as a database at all.
        test::RawRow damagedRecord;
        if (c.outcome != Outcome::StoreAside)
            damagedRecord = test::RawStore(PlayerPrefs::FilePath()).Row(c.entry);

        std::optional<engine::LogCapture> capture;
        capture.emplace();
        UserDataManager* manager = Launch();
        EXPECT_EQ(manager->GetGold(), c.goldAtStart);
        EXPECT_EQ(manager->userData.goldList.size(), 1u);
        // Three changes matter to the full disk: two writes are set to fail there, yet the next
        // launch must read 33.
        EXPECT_EQ(manager->AddGold(1), c.goldAtStart + 1) << "the game goes on";
        EXPECT_EQ(manager->AddGold(1), c.goldAtStart + 2);
        EXPECT_EQ(manager->AddGold(1), c.goldAtStart + 3);
        // One line per case, however many saves follow the damage.
        EXPECT_EQ(capture->lines.size(), 1u) << testing::PrintToString(capture->Texts());
        for (const auto& line : capture->lines) EXPECT_EQ(line.text.find(m_key), std::string::npos);

        // Normally the next launch has the three earned gold on top: 3 after a fresh start, 33
        // where the progress was read.
        int goldNext = c.goldAtStart + 3;
        switch (c.outcome) {
            case Outcome::Read:
                break;
            case Outcome::RecordAside:
                EXPECT_EQ(test::RawStore(PlayerPrefs::FilePath()).Row(std::string(c.entry) + ".damaged.1"),
                          damagedRecord);
                break;
            case Outcome::StoreAside: {
                auto aside = StoresAside();
                EXPECT_EQ(aside.size(), 1u);
                for (const fs::path& kept : aside) EXPECT_EQ(Contents(kept), damagedStore);
                break;
            }
            case Outcome::LeftAsItIs:
                EXPECT_EQ(test::RawStore(PlayerPrefs::FilePath()).Row(c.entry), damagedRecord);
                // The three gold of this run are given up so as not to overwrite progress that
                // could not be read: the next launch finds the old 30, not 3.
                goldNext = 30;
                break;
        }
        // Here the amount is -200 + 100 = -100. The gold restarts at 0 and the original is kept
        // aside, but the room from the same record is still used.
        if (std::string(c.name) == "negative gold") {
            EXPECT_NE(manager->GetDecoInfo("House"), nullptr) << "the rest of the record is played";
        }

        // A new capture drops the lines of the first launch, so this one has to be silent by
        // itself.
        capture.emplace();
        EXPECT_EQ(Launch()->GetGold(), goldNext) << "the next launch";
        EXPECT_TRUE(capture->lines.empty()) << testing::PrintToString(capture->Texts());
    }
}

TEST_F(UserDataManagerRecoveryTest, AReadOnlyFolderIsPlayedFromAndSavedToOnceItTakesWritesAgain) {
    StoreProgress();
    // The superuser writes anywhere: the check runs as nobody, who owns the folder.
    const bool root = geteuid() == 0;
    if (root) {
        // The iterator visits what is inside the folder but not the folder itself, which gets its
        // own call below. Ownership has to change before the child gives up the right to do it.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
            ASSERT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(m_dir.c_str(), 65534, 65534), 0);
    }
    const fs::path user = User();
    // A process that has dropped the superuser's rights cannot take them back, so this happens in
    // a child and the test process keeps its own.
    int status = InChild([&] {
        // The user id goes last: once it is changed, the process may no longer change its groups.
        if (root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        // SQLite creates journal files beside the database, so a folder that takes no new files
        // stops the saves even though the file itself can be read.
        chmod(user.c_str(), 0555);
        engine::LogCapture capture;
        UserDataManager* manager = Launch();
        EXPECT_EQ(manager->GetGold(), 30);
        EXPECT_EQ(manager->GetAudioState(), 1);
        // The amount grows in memory although the save fails.
        EXPECT_EQ(manager->AddGold(1), 31);
        EXPECT_EQ(manager->AddGold(1), 32);
        EXPECT_FALSE(manager->IsStored());
        // Two saves have failed by now, but the player's trouble is logged once.
        EXPECT_EQ(capture.lines.size(), 1u) << testing::PrintToString(capture.Texts());
        EXPECT_TRUE(capture.Contains("progress cannot be saved"));
        // Makes the folder writable within the same run; the next save must succeed without a
        // relaunch.
        chmod(user.c_str(), 0755);
        EXPECT_EQ(manager->AddGold(1), 33);
        EXPECT_TRUE(manager->IsStored()) << "a later save tries again";
        EXPECT_EQ(Launch()->GetGold(), 33);
        // Failed expectations in the child are unknown to the parent, so they travel as the exit
        // code: 0 when all held, 1 when one failed, 2 when the change of user did not work.
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(UserDataManagerRecoveryTest, AChangeTheStoreCannotTakeWaitsBrieflyAndGoesWithTheNextOne) {
    UserDataManager* manager = Launch();
    manager->AddGold(30);
    {
        // Another writer holds the store.
        test::RawStore writer(PlayerPrefs::FilePath());
        // Locks the store against the game's own connection until the COMMIT below.
        ASSERT_TRUE(writer.Exec("BEGIN EXCLUSIVE"));
        engine::LogCapture capture;
        // The limit covers both changes together, so waiting for the lock may not hold up the game
        // for a second even over two saves.
        auto start = std::chrono::steady_clock::now();
        manager->SetAudioState(1);
        EXPECT_EQ(manager->AddGold(5), 35);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        EXPECT_FALSE(manager->IsStored());
        EXPECT_EQ(capture.lines.size(), 1u) << testing::PrintToString(capture.Texts());
        EXPECT_TRUE(capture.Contains("progress cannot be saved"));
        // Releases the store before the next change, which is the one expected to carry
        // everything.
        ASSERT_TRUE(writer.Exec("COMMIT"));
    }
    // 30 before the lock, 5 during it and 1 after make 36; the 5 are not lost with their failed
    // save.
    EXPECT_EQ(manager->AddGold(1), 36);
    EXPECT_TRUE(manager->IsStored());
    manager = Launch();
    EXPECT_EQ(manager->GetGold(), 36);
    EXPECT_EQ(manager->GetAudioState(), 1) << "the sound change went with the gold";
}

TEST_F(UserDataManagerRecoveryTest, ADamagedRecordIsKeptAsideAndAFreshOneTakesItsPlace) {
    // Stands inside the damaged texts so that the log can be searched for it: a message may name
    // the record but not quote its contents.
    const std::string secret = "lots of gold";
    const struct {
        const char* name;
        std::string entry, text;
    } cases[] = {
        {"not a cipher text", "GameData", "%%% " + secret + " %%%"},
        {"sealed under another key", "GameData", *AES256Cipher::AES_encrypt(kFreshGameData, kOtherKey)},
        {"a plain text that is no JSON", "GameData", *AES256Cipher::AES_encrypt(secret, m_key)},
        {"JSON of the wrong shape", "GameData",
         *AES256Cipher::AES_encrypt(R"({"goldList":")" + secret + R"("})", m_key)},
        {"counters that are no JSON", "EtcUserInfo", "{loginDay: " + secret},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the records kept aside by the case before, so that numbering starts at 1 again.
        PlayerPrefs::DeleteAll();
        // When the counters are the damaged part, the game data is healthy, so exactly one error
        // can be expected in every case.
        if (c.entry != "GameData")
            PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kFreshGameData, m_key));
        PlayerPrefs::SetString(c.entry, c.text);
        std::optional<engine::LogCapture> capture;
        capture.emplace();
        UserDataManager* manager = Launch();
        // The list in memory has one entry, while the fresh record checked below is stored with an
        // empty list.
        ASSERT_EQ(manager->userData.goldList.size(), 1u);
        EXPECT_EQ(manager->GetGold(), 0);
        EXPECT_EQ(Stored(c.entry + ".damaged.1"), c.text) << "kept aside";
        int errors = 0;
        for (const auto& line : capture->lines) {
            errors += line.level == engine::LogLevel::Error;
            EXPECT_EQ(line.text.find(m_key), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
        EXPECT_EQ(errors, 1) << testing::PrintToString(capture->Texts());
        EXPECT_TRUE(capture->Contains("\"" + c.entry + "\""));
        // Checked before any gold is added: the launch itself must have written the fresh record.
        EXPECT_EQ(StoredGameData(), kFreshGameData);
        if (c.entry == "EtcUserInfo") {
            UserEtcInfo etc;
            EXPECT_TRUE(engine::FromJson(Stored("EtcUserInfo"), etc)) << "the fresh counters are stored";
        }

        capture.emplace();
        manager = Launch();
        EXPECT_EQ(manager->AddGold(5), 5) << "the game goes on";
        EXPECT_TRUE(capture->lines.empty()) << "the damage is told once";
    }
}

TEST_F(UserDataManagerRecoveryTest, EveryRecoveryKeepsItsOwnDamagedRecord) {
    // Three more than are kept, so the oldest three have to go.
    const int recoveries = UserDataManager::kDamagedKept + 3;
    for (const std::string entry : {"GameData", "EtcUserInfo"}) {
        SCOPED_TRACE(entry);
        PlayerPrefs::DeleteAll();
        // A record kept by an older version under the single key stays as it is.
        PlayerPrefs::SetString(entry + ".damaged", "kept before");
        auto damaged = [](int n) { return "damaged record " + std::to_string(n); };
        for (int n = 1; n <= recoveries; ++n) {
            // Keeps the game data readable while the counters are being damaged, so each launch
            // has a single record to recover.
            if (entry != "GameData")
                PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kFreshGameData, m_key));
            // Overwrites the fresh record left by the previous launch, which makes every round a
            // new recovery with a text of its own.
            PlayerPrefs::SetString(entry, damaged(n));
            engine::LogCapture capture;
            Launch();
            EXPECT_TRUE(capture.Contains("\"" + entry + ".damaged." + std::to_string(n) + "\""));
            EXPECT_EQ(Stored(entry + ".damaged." + std::to_string(n)), damaged(n))
                << "the newest, numbered highest";
            // A second recovery must take the next number and not replace the first record.
            if (n == 2) {
                EXPECT_EQ(Stored(entry + ".damaged.1"), damaged(1)) << "the first is still there";
            }
        }
        for (int n = 1; n <= recoveries; ++n) {
            // With three more recoveries than places, numbers 1 to 3 are gone and read as empty,
            // and 4 upwards remain. Numbers are not used again.
            bool kept = n > recoveries - UserDataManager::kDamagedKept;
            EXPECT_EQ(Stored(entry + ".damaged." + std::to_string(n)), kept ? damaged(n) : "") << n;
        }
        // The key without a number takes no part in the counting or the clearing out.
        EXPECT_EQ(Stored(entry + ".damaged"), "kept before");
    }
}

TEST_F(UserDataManagerRecoveryTest, TheCipherKeyComesFromTheSettingsAndIsNeverLogged) {
    EXPECT_EQ(Launch()->key, m_key);
    std::ofstream(m_dir / "settings.yaml") << "cipherKey: \"" << kOtherKey << "\"\n";
    ASSERT_TRUE(engine::Settings::Load(m_dir / "settings.yaml"));
    // What is stored is encrypted under the first key and would count as damaged under the new
    // one.
    PlayerPrefs::DeleteAll();
    UserDataManager* manager = Launch();
    EXPECT_EQ(manager->key, kOtherKey);
    manager->AddGold(5);
    auto sealed = AES256Cipher::AES_decrypt(Stored("GameData"), kOtherKey);
    ASSERT_TRUE(sealed);
    UserData read;
    ASSERT_TRUE(engine::FromJson(*sealed, read));
    ASSERT_EQ(read.goldList.size(), 1u);
    // The amount is split over two fields, so neither alone need be 5.
    EXPECT_EQ(read.goldList[0].value + read.goldList[0].randValue, 5);
    // The same text must not open under the former key, which shows that the new key was really
    // used for the save.
    EXPECT_NE(AES256Cipher::AES_decrypt(Stored("GameData"), m_key), sealed);

    // Settings without a key: the stored record is neither read nor called damaged nor replaced.
    std::ofstream(m_dir / "settings.yaml") << "targetFrameRate: 60\n";
    ASSERT_TRUE(engine::Settings::Load(m_dir / "settings.yaml"));
    // Taken before the launch without a key, to be compared after a change that must not reach the
    // store.
    const std::string stored = Stored("GameData");
    engine::LogCapture capture;
    manager = Launch();
    EXPECT_TRUE(capture.Contains("no 32-byte cipherKey"));
    // The run starts at 0 and gives 5, not 10, as the 5 stored earlier cannot be read without the
    // key.
    EXPECT_EQ(manager->AddGold(5), 5);
    EXPECT_EQ(Stored("GameData"), stored);
    // A missing key says nothing about the record, so it is not set aside; it can be read again
    // once the key is back.
    EXPECT_FALSE(PlayerPrefs::HasKey("GameData.damaged.1"));
    for (const auto& line : capture.lines) {
        EXPECT_EQ(line.text.find(kOtherKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(m_key), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace game
