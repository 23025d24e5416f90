#pragma once
// The user data tests' world: a temp user folder, an injected calendar day and launches of new runs.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/TimeManager.h"
#include "support/TempDir.h"

namespace game {

inline const std::string kFreshGameData = R"({"goldList":[],"decoList":[],"decoBuyList":[]})";
inline const std::string kOtherKey = "0123456789abcdef0123456789ABCDEF";

class UserDataManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Settings::Reset();  // the real content folder's settings, whatever a test before loaded
        m_key = engine::Settings::CipherKey();
        ASSERT_EQ(m_key.size(), 32u);
        m_dir = test::FreshTempDir("meadow-userdata");
        std::filesystem::create_directories(m_dir / "user");
        engine::Paths::SetUserData(m_dir / "user");
        SetDay(1000);
    }
    void TearDown() override {
        m_player.reset();
        engine::PlayerPrefs::Close();
        TimeManager::SetLocalClock(nullptr);
        engine::Paths::SetUserData({});
        engine::Paths::SetContent({});
        engine::Settings::Reset();
        std::filesystem::remove_all(m_dir);
    }
    // Noon of day `day` counted from 1 January 2019.
    static void SetDay(int day) {
        TimeManager::SetLocalClock([day] {
            std::tm t{};
            t.tm_year = 2019 - 1900;
            t.tm_mday = 1 + day;
            t.tm_hour = 12;
            timegm(&t);  // normalises the date
            return t;
        });
    }
    // A new run of the game: a new player, the store opened afresh, a new manager not loaded yet.
    UserDataManager* NewRun() {
        m_player.reset();
        engine::PlayerPrefs::Close();
        m_player.emplace();
        return UserDataManager::instance();
    }
    // A new run whose manager has loaded.
    UserDataManager* Launch() {
        UserDataManager* manager = NewRun();
        manager->Load();
        return manager;
    }
    // What the store holds now, read through a fresh connection.
    static std::string Stored(const std::string& key) {
        engine::PlayerPrefs::Close();
        return engine::PlayerPrefs::GetString(key);
    }
    std::string StoredGameData() const {
        auto text = AES256Cipher::AES_decrypt(Stored("GameData"), m_key);
        return text ? *text : "(not decryptable)";
    }
    std::string m_key;
    std::filesystem::path m_dir;
    std::optional<engine::Player> m_player;
};

}  // namespace game
