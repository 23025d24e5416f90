#include "game/data/UserDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "UserDataManagerFixture.h"
#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "game/data/AES256Cipher.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::PlayerPrefs;

// What Load does with stored records it cannot read, and where the cipher key comes from.
class UserDataManagerRecoveryTest : public UserDataManagerTest {};

TEST_F(UserDataManagerRecoveryTest, ADamagedRecordIsKeptAsideAndAFreshOneTakesItsPlace) {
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
        PlayerPrefs::DeleteAll();
        if (c.entry != "GameData")
            PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kFreshGameData, m_key));
        PlayerPrefs::SetString(c.entry, c.text);
        std::optional<engine::LogCapture> capture;
        capture.emplace();
        UserDataManager* manager = Launch();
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
    const int recoveries = UserDataManager::kDamagedKept + 3;
    for (const std::string entry : {"GameData", "EtcUserInfo"}) {
        SCOPED_TRACE(entry);
        PlayerPrefs::DeleteAll();
        // A record kept by an older version under the single key stays as it is.
        PlayerPrefs::SetString(entry + ".damaged", "kept before");
        auto damaged = [](int n) { return "damaged record " + std::to_string(n); };
        for (int n = 1; n <= recoveries; ++n) {
            if (entry != "GameData")
                PlayerPrefs::SetString("GameData", *AES256Cipher::AES_encrypt(kFreshGameData, m_key));
            PlayerPrefs::SetString(entry, damaged(n));
            engine::LogCapture capture;
            Launch();
            EXPECT_TRUE(capture.Contains("\"" + entry + ".damaged." + std::to_string(n) + "\""));
            EXPECT_EQ(Stored(entry + ".damaged." + std::to_string(n)), damaged(n))
                << "the newest, numbered highest";
            if (n == 2) {
                EXPECT_EQ(Stored(entry + ".damaged.1"), damaged(1)) << "the first is still there";
            }
        }
        for (int n = 1; n <= recoveries; ++n) {
            bool kept = n > recoveries - UserDataManager::kDamagedKept;
            EXPECT_EQ(Stored(entry + ".damaged." + std::to_string(n)), kept ? damaged(n) : "") << n;
        }
        EXPECT_EQ(Stored(entry + ".damaged"), "kept before");
    }
}

TEST_F(UserDataManagerRecoveryTest, TheCipherKeyComesFromTheSettingsAndIsNeverLogged) {
    EXPECT_EQ(Launch()->key, m_key);
    std::ofstream(m_dir / "settings.yaml") << "cipherKey: \"" << kOtherKey << "\"\n";
    ASSERT_TRUE(engine::Settings::Load(m_dir / "settings.yaml"));
    PlayerPrefs::DeleteAll();
    UserDataManager* manager = Launch();
    EXPECT_EQ(manager->key, kOtherKey);
    manager->AddGold(5);
    auto sealed = AES256Cipher::AES_decrypt(Stored("GameData"), kOtherKey);
    ASSERT_TRUE(sealed);
    UserData read;
    ASSERT_TRUE(engine::FromJson(*sealed, read));
    ASSERT_EQ(read.goldList.size(), 1u);
    EXPECT_EQ(read.goldList[0].value + read.goldList[0].randValue, 5);
    EXPECT_NE(AES256Cipher::AES_decrypt(Stored("GameData"), m_key), sealed);

    // Settings without a key: the stored record is neither read nor called damaged nor replaced.
    std::ofstream(m_dir / "settings.yaml") << "targetFrameRate: 60\n";
    ASSERT_TRUE(engine::Settings::Load(m_dir / "settings.yaml"));
    const std::string stored = Stored("GameData");
    engine::LogCapture capture;
    manager = Launch();
    EXPECT_TRUE(capture.Contains("no 32-byte cipherKey"));
    EXPECT_EQ(manager->AddGold(5), 5);
    EXPECT_EQ(Stored("GameData"), stored);
    EXPECT_FALSE(PlayerPrefs::HasKey("GameData.damaged.1"));
    for (const auto& line : capture.lines) {
        EXPECT_EQ(line.text.find(kOtherKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(m_key), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace game
