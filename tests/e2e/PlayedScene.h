#pragma once
// A shipped scene loaded as the game loads it, to be played by touch alone: tests press, move and release
// on screen pixels and only read where things are and what shows.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/system/Screen.h"
#include "game/GameTypes.h"
#include "game/app/GameManager.h"
#include "game/autoplay/Touch.h"

namespace test {

class PlayedScene : public testing::Test {
  protected:
    /// Loads content/scenes/`name`.yaml and runs its first frame; the helpers below read objects at paths
    /// under `prefix`.
    explicit PlayedScene(const char* name, std::string prefix = "") : m_prefix(std::move(prefix)) {
        Load(name);
    }

    /// The game quits and is started again on `name`, as a parent starts it a second time: a new run
    /// with the same user folder and saved progress.
    void Relaunch(const char* name) {
        player.~Player();
        engine::PlayerPrefs::Close();
        new (&player) engine::Player();
        Load(name);
        m_prefix.clear();
    }

    /// From now on reads objects of `in` (none: the scene shown, the last loaded) at paths under `prefix`.
    void Look(std::string prefix, engine::Scene* in = nullptr) {
        scene = in ? in : engine::SceneManager::GetActiveScene();
        m_prefix = std::move(prefix);
    }

    /// The scene the objects that survive scene changes live in.
    static engine::Scene* Survivors() {
        for (auto& s : engine::SceneManager::loadedScenes())
            if (s->name() == "DontDestroyOnLoad") return s.get();
        return nullptr;
    }

    /// The intro's video waited out and its screen showing; reads the surviving start-up objects.
    void ToTheIntroScreen() {
        Look("", Survivors());
        auto* manager = Find<game::GameManager>("GameManager");
        ASSERT_TRUE(manager && manager->player);
        player.RunSeconds(static_cast<float>(manager->player->length()) + game::GameManager::kIntroExtraTime +
                          0.1f);
        ASSERT_TRUE(Showing("GameManager/Intro/Start"));
    }

    engine::GameObject* Object(const std::string& path) const {
        return scene ? scene->Find(m_prefix + path) : nullptr;
    }
    template <class T>
    T* Find(const std::string& path) const {
        engine::GameObject* go = Object(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Showing(const std::string& path) const {
        engine::GameObject* go = Object(path);
        return go && go->activeInHierarchy();
    }
    /// Where the object's position is on screen, in pixels.
    engine::Vector2 ScreenOf(const std::string& path) const { return game::autoplay::ScreenOf(Object(path)); }
    /// Whether the object's position is on the screen (a child could still reach it).
    testing::AssertionResult OnScreen(const std::string& path) const {
        constexpr float kEdge = 0.01f;  // an object held at the edge, give or take rounding
        const engine::Vector2 at = ScreenOf(path);
        const auto w = static_cast<float>(engine::Screen::width()),
                   h = static_cast<float>(engine::Screen::height());
        if (Object(path) && at.x >= -kEdge && at.x <= w + kEdge && at.y >= -kEdge && at.y <= h + kEdge)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << path << " is at (" << at.x << ", " << at.y << "), off the " << w << "x" << h << " screen";
    }
    /// A mouse picks up what is at `path`, drags it `away` pixels (far past the window's edge) and lets go
    /// out there.
    void DragOffScreen(const std::string& path, engine::Vector2 away) {
        const engine::Vector2 from = ScreenOf(path);
        player.Press(from);
        player.Step();
        for (int i = 1; i <= 20; ++i) {
            player.MoveTo(engine::Vector2::Lerp(from, from + away, static_cast<float>(i) / 20));
            player.Step();
        }
        player.Release();
        player.Step();
    }

    engine::Player player;
    engine::LogCapture log;
    engine::Scene* scene = nullptr;

  private:
    void Load(const char* name) {
        game::RegisterTypes();
        auto load = engine::SceneManager::LoadSceneAsync(name);
        player.Step();
        EXPECT_TRUE(load->isDone && !load->failed) << name;
        scene = engine::SceneManager::GetActiveScene();
        player.Step();
    }

    std::string m_prefix;
};

}  // namespace test
