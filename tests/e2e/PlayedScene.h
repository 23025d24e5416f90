#pragma once
// A shipped scene loaded as the game loads it, to be played by touch alone: tests press, move and release
// on screen pixels and only read where things are and what shows.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"

namespace test {

class PlayedScene : public testing::Test {
  protected:
    /// Loads content/scenes/`name`.yaml and runs its first frame.
    explicit PlayedScene(const char* name) {
        game::RegisterTypes();
        auto load = engine::SceneManager::LoadSceneAsync(name);
        player.Step();
        EXPECT_TRUE(load->isDone && !load->failed) << name;
        scene = engine::SceneManager::GetActiveScene();
        player.Step();
    }

    engine::Player player;
    engine::LogCapture log;
    engine::Scene* scene = nullptr;
};

}  // namespace test
