#pragma once
// Shared pieces of the sound tests: a headless run with clips of exact lengths in a fresh content folder,
// a sound manager with its music and click sources, and objects the pointer can press.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/system/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/sound/SoundManager.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace game::sound_test {

class SoundFixture : public testing::Test {
  protected:
    static constexpr engine::Vector2 kCentre{960, 540};
    // At 1/60 s frames a clip of 0.25 s ends after 15 frames, one of 0.5 s after 30.
    static constexpr int kQuarterFrames = 15;
    static constexpr int kHalfFrames = 30;

    SoundFixture() {
        m_dir = test::FreshTempDir("meadow-sound");
        engine::Paths::SetUserData(m_dir / "user");  // the parents' sound levels as at a first launch
        engine::Paths::SetContent(m_dir);
        quarter = Clip("quarter.wav", 0.25f);
        half = Clip("half.wav", 0.5f);
        music = Clip("music.wav", 1.f);
        click = Clip("click.wav", 0.1f);
    }
    ~SoundFixture() override {
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        engine::Paths::SetContent({});
        std::filesystem::remove_all(m_dir);
    }

    /// A manager on "SoundManager" with a music source and a click source on child objects.
    SoundManager* MakeManager() {
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        bgm = Source("BGM", go);
        button = Source("Button", go);
        SoundManager* manager = go->AddComponent<SoundManager>();
        manager->BGPlayer = bgm;
        manager->ButtonPlayer = button;
        manager->ButtonClick = click;
        return manager;
    }

    /// The free pooled sources, front first.
    static std::vector<engine::AudioSource*> Pool(const SoundManager* m) {
        std::vector<engine::AudioSource*> out;
        for (auto& s : m->audioSourcePool) out.push_back(s.get());
        return out;
    }
    static bool InPool(const SoundManager* m, const engine::AudioSource* s) {
        auto pool = Pool(m);
        return std::count(pool.begin(), pool.end(), s) == 1;
    }
    /// Effect plays handed out so far by the (fresh) manager, none when there is no manager.
    static int Plays() { return SoundManager::IsInstance() ? SoundManager::instance()->playIndex - 1 : 0; }

    /// An object under the canvas, centred on the screen, that the pointer can press.
    engine::GameObject* TouchObject(const std::string& name) {
        if (!m_canvas) {
            m_camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            m_canvas = engine::GameObject::Create("Canvas", nullptr, true);
            m_canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* go = engine::GameObject::Create(name, m_canvas, true);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = {200, 200};
        rt->SetPosition(engine::Camera::ScreenToWorld(m_camera, engine::Vector3(kCentre)));
        go->AddComponent<engine::Image>()->raycastTarget = true;
        return go;
    }

    engine::Player player;
    engine::LogCapture capture;
    std::shared_ptr<engine::AudioClip> quarter, half, music, click;
    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* button = nullptr;

  private:
    std::shared_ptr<engine::AudioClip> Clip(const std::string& file, float seconds) {
        constexpr int kRate = 8000;  // whole sample counts for every length used here
        test::WriteWav(m_dir / file, kRate, 1, static_cast<int>(seconds * kRate));
        auto clip = engine::AudioClip::Load(file, nullptr);
        EXPECT_TRUE(clip && clip->length == seconds) << file;
        return clip;
    }
    static engine::AudioSource* Source(const std::string& name, engine::GameObject* parent) {
        auto* s = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        return s;
    }

    std::filesystem::path m_dir;
    engine::Camera* m_camera = nullptr;
    engine::GameObject* m_canvas = nullptr;
};

}  // namespace game::sound_test
