#pragma once
// The overlay tests' world: a headless run with a loaded purse in a fresh user folder, the overlay with its
// camera, gold display, cover, notice and sound button, the coin throw with a coin template and a half-second
// flight, and a sound manager whose effect plays are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/ui/Text.h"
#include "game/data/UserDataManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIGoldThrow.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace game::ui_test {

/// Lengths of the cover's two clips.
inline constexpr float kFadeInLength = 0.5f;
inline constexpr float kFadeOutLength = 0.25f;

class UIFixture : public testing::Test {
  protected:
    UIFixture() {
        engine::Settings::Reset();
        m_dir = test::FreshTempDir("meadow-ui");
        std::filesystem::create_directories(m_dir / "user");
        engine::Paths::SetUserData(m_dir / "user");
        engine::Paths::SetContent(m_dir);
        test::WriteWav(m_dir / "gold.wav", 8000, 1, 800);
        goldSound = engine::AudioClip::Load("gold.wav", nullptr);
    }
    ~UIFixture() override {
        engine::AudioListener::SetPause(false);
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        engine::Paths::SetContent({});
        engine::Settings::Reset();
        std::filesystem::remove_all(m_dir);
    }

    /// The purse, loaded from the fresh store.
    static UserDataManager* Purse() {
        UserDataManager* data = UserDataManager::instance();
        data->Load();
        return data;
    }
    /// The overlay on "Global" with every part, made inactive and switched on as a scene load does.
    UIGlobal* MakeOverlay() {
        engine::GameObject* go = engine::GameObject::Create("Global");
        go->SetActive(false);
        auto* cam = engine::GameObject::Create("UICamera", go)->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        gold = engine::GameObject::Create("Gold", go);
        gold->transform()->SetPosition({6, 4, 0});
        counter = engine::GameObject::Create("Amount", gold)->AddComponent<engine::Text>();
        counter->text = "0";
        cover = engine::GameObject::Create("Loading", go);
        auto* anim = cover->AddComponent<engine::Animation>();
        anim->clips = {Clip(UIGlobal::kFadeIn, kFadeInLength), Clip(UIGlobal::kFadeOut, kFadeOutLength)};
        notice = engine::GameObject::Create("Notice", go);
        button = engine::GameObject::Create("Audio", go);
        on = engine::GameObject::Create("On", button);
        off = engine::GameObject::Create("Off", button);
        overlay = go->AddComponent<UIGlobal>();
        overlay->camera = cam;
        overlay->goldPart = gold;
        overlay->goldAmount = counter;
        overlay->loading = cover;
        overlay->noticeAdsNotReady = notice;
        overlay->buttonAudio = button;
        overlay->audioOn = on;
        overlay->audioOff = off;
        go->SetActive(true);
        return overlay;
    }
    /// The coin throw on "GoldThrow" with a coin template whose flight takes half a second.
    UIGoldThrow* MakeThrow() {
        engine::GameObject* go = engine::GameObject::Create("GoldThrow");
        go->SetActive(false);
        coin = engine::GameObject::Create("Coin", go);
        coin->transform()->SetLocalScale({0.5f, 0.5f, 1});
        coin->SetActive(false);
        auto* flight = engine::GameObject::Create("Curve", go)->AddComponent<TweenCurveScreenPositionUI>();
        flight->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        flight->curveSpeed = 2;
        thrower = go->AddComponent<UIGoldThrow>();
        thrower->uiGoldIcon = coin;
        thrower->goldAddSound = goldSound;
        thrower->curve = flight;
        go->SetActive(true);
        return thrower;
    }
    /// A sound manager with its click source; effect plays are counted by its play index.
    static SoundManager* MakeSound() {
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        auto* click = engine::GameObject::Create("Button", go)->AddComponent<engine::AudioSource>();
        click->playOnAwake = false;
        SoundManager* manager = go->AddComponent<SoundManager>();
        manager->ButtonPlayer = click;
        return manager;
    }
    /// Effect plays handed out so far.
    static int Plays() { return SoundManager::IsInstance() ? SoundManager::instance()->playIndex - 1 : 0; }
    /// Coins in flight: active children of the overlay's object that fly.
    int Flying() const {
        int n = 0;
        engine::GameObject* go = overlay->gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            if (auto* tween = go->GetChild(i)->GetComponent<TweenCurveScreenPositionUI>())
                n += go->GetChild(i)->activeSelf() && tween->isPlay() ? 1 : 0;
        return n;
    }

    engine::Player player;
    std::shared_ptr<engine::AudioClip> goldSound;
    UIGlobal* overlay = nullptr;
    UIGoldThrow* thrower = nullptr;
    engine::GameObject* gold = nullptr;
    engine::Text* counter = nullptr;
    engine::GameObject* cover = nullptr;
    engine::GameObject* notice = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
    engine::GameObject* coin = nullptr;

    static std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        return clip;
    }
    std::filesystem::path m_dir;
};

}  // namespace game::ui_test
