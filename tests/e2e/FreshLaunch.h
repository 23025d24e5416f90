#pragma once
// The game launched from a fresh user folder on a fixed calendar day, and waits for a scene to show with
// the loading cover gone: for the tests that play from the intro through the lobby.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/app/SceneLoader.h"
#include "game/autoplay/Touch.h"
#include "game/foundation/TimeManager.h"
#include "game/ui/UIGlobal.h"
#include "support/TempDir.h"

namespace test {

/// A fresh user folder and a fixed calendar day, in place before the game loads.
struct FreshUser {
    FreshUser() {
        engine::Settings::Reset();
        dir = FreshTempDir("meadow-flow");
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

/// Frames until the scene `name` shows with the cover gone, at most `seconds`.
inline testing::AssertionResult Reached(engine::Player& player, const std::string& name, float seconds = 3) {
    for (float t = 0; t < seconds; t += player.frameTime()) {
        if (game::autoplay::SceneShown(name)) return testing::AssertionSuccess();
        player.Step();
    }
    return testing::AssertionFailure()
           << name << " not reached; showing " << engine::SceneManager::GetActiveScene()->name();
}

}  // namespace test
