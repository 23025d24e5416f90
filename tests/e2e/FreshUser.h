#pragma once
// A fresh user folder and a fixed calendar day, in place before the game loads (a base listed before the
// played scene).
#include <ctime>
#include <filesystem>

#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/foundation/TimeManager.h"
#include "support/TempDir.h"

namespace test {

struct FreshUser {
    FreshUser() {
        engine::Settings::Reset();
        dir = test::FreshTempDir("meadow-flow");
        engine::Paths::SetUserData(dir);
        game::TimeManager::SetLocalClock([] {
            std::tm t{};
            t.tm_year = 2019 - 1900;
            t.tm_mday = 1001;
            t.tm_hour = 12;
            timegm(&t);
            return t;
        });
    }
    ~FreshUser() {
        engine::PlayerPrefs::Close();
        game::TimeManager::SetLocalClock(nullptr);
        engine::Paths::SetUserData({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
}  // namespace test
