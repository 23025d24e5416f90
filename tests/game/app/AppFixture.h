#pragma once
// The application tests' world: runs of the game in a fresh user folder on an injected calendar day, whose
// scenes are built in code: "intro" holds the start-up objects as the shipped intro does (game manager
// with intro screen, video player, overlay and sound; scene loader and list; the services), "lobby" the
// lobby controller and its UI manager, and any other name a stage scene of one step.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Analytics.h"
#include "engine/system/Input.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameTypes.h"
#include "game/app/ConstantManger.h"
#include "game/app/GameManager.h"
#include "game/app/Intro.h"
#include "game/app/Lobby.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/TimeManager.h"
#include "game/services/AnalyticsService.h"
#include "game/sound/SoundBGM.h"
#include "game/sound/SoundManager.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UILoginRewardInfo.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupDailyReward.h"
#include "game/ui/UIPopupManager.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace game::app_test {

/// Lengths of the cover's two clips.
inline constexpr float kFadeInLength = 0.5f;
inline constexpr float kFadeOutLength = 0.25f;

class AppFixture : public testing::Test {
  protected:
    using Builder = std::function<void(engine::Scene&)>;

    AppFixture() {
        engine::Settings::Reset();
        m_dir = test::FreshTempDir("meadow-app");
        std::filesystem::create_directories(m_dir / "user");
        engine::Paths::SetUserData(m_dir / "user");
        (void)engine::Settings::CipherKey();  // the shipped settings, read before the content folder moves
        test::WriteWav(m_dir / "tone.wav", 8000, 1, 800);
        engine::Paths::SetContent(m_dir);
        m_tone = engine::AudioClip::Load("tone.wav", nullptr);
        engine::Paths::SetContent({});
        SetDay(1000);
        scenes["intro"] = [this](engine::Scene& s) { BuildStartUp(s); };
        scenes["lobby"] = [this](engine::Scene& s) { BuildLobby(s); };
        NewRun();
    }
    ~AppFixture() override {
        m_player.reset();
        engine::AudioListener::SetPause(false);
        engine::Input::Reset();
        engine::PlayerPrefs::Close();
        TimeManager::SetLocalClock(nullptr);
        engine::Paths::SetUserData({});
        engine::Settings::Reset();
        std::filesystem::remove_all(m_dir);
    }

    /// Noon of day `day` counted from 1 January 2019, as the calendar of the login check.
    static void SetDay(int day, int hour = 12) {
        TimeManager::SetLocalClock([day, hour] {
            std::tm t{};
            t.tm_year = 2019 - 1900;
            t.tm_mday = 1 + day;
            t.tm_hour = hour;
            timegm(&t);  // normalises the date
            return t;
        });
    }

    /// A new run of the game (a new process as far as the game can tell): nothing of the last run is kept
    /// but the user folder.
    void NewRun() {
        m_player.reset();
        engine::PlayerPrefs::Close();
        m_player.emplace();
        RegisterTypes();
        engine::SceneManager::SetSceneSource([this](const std::string& name, std::string&) {
            auto scene = std::make_unique<engine::Scene>(name);
            auto it = scenes.find(name);
            if (it != scenes.end())
                it->second(*scene);
            else
                BuildStage(*scene);
            return scene;
        });
    }
    engine::Player& player() { return *m_player; }

    /// The start-up scene loads and its first frame runs: the start-up sequence has started.
    void Launch() {
        engine::SceneManager::LoadSceneAsync("intro");
        player().Step(2);
        ASSERT_TRUE(GameManager::IsInstance());
    }
    /// Launch, then the video's wait: the intro screen shows.
    void LaunchToIntro() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        player().RunSeconds(GameManager::kIntroExtraTime + 0.1f);
        ASSERT_TRUE(IntroShowing());
    }
    /// Every frame until the loader has finished its load (cover gone), at most `seconds`.
    void RunUntilLoaded(float seconds = 3) {
        auto covered = [] { return UIGlobal::IsInstance() && Cover() && Cover()->activeSelf(); };
        for (float t = 0; t < seconds && (Loader()->loading || covered()); t += player().frameTime())
            player().Step();
        player().Step();
    }
    /// The back key goes down for one frame.
    void PressBack() {
        engine::Input::SetKeyState(engine::KeyCode::Escape, true);
        player().Step();
        engine::Input::SetKeyState(engine::KeyCode::Escape, false);
        player().Step();
    }

    static GameManager* Manager() { return GameManager::IsInstance() ? GameManager::instance() : nullptr; }
    static SceneLoader* Loader() { return SceneLoader::instance(); }
    static UIGlobal* Overlay() { return UIGlobal::instance(); }
    static engine::GameObject* Cover() { return Overlay()->loading.get(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }
    static bool IntroShowing() {
        GameManager* manager = Manager();
        return manager && manager->intro && manager->intro->gameObject()->activeInHierarchy();
    }
    static bool OverlayShowing() { return Overlay()->gameObject()->activeInHierarchy(); }
    static bool GoldShowing() { return Overlay()->goldPart->activeInHierarchy(); }
    /// The lobby's popup manager, when the lobby scene has one.
    static UIPopupManager* Popups() {
        return UIManager::IsInstance() ? UIManager::instance()->popupManger.get() : nullptr;
    }
    /// Whether the lobby's daily reward popup is open.
    static bool DailyOpen() {
        UIPopupManager* popups = Popups();
        return popups && popups->popDailyReward && popups->popDailyReward->gameObject()->activeInHierarchy();
    }

    /// A short sound.
    std::shared_ptr<engine::AudioClip> Tone() const { return m_tone; }
    /// The intro video (none: the intro shows kIntroExtraTime after the start).
    std::shared_ptr<engine::VideoClip> video;
    /// Whether the lobby has a popup manager.
    bool lobbyPopups = true;
    /// Runs after the lobby scene is built, for tests that add to it.
    Builder lobbyExtra;
    /// How each scene is built, by name; other names get a stage scene.
    std::map<std::string, Builder> scenes;
    std::filesystem::path m_dir;

  private:
    static std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        return clip;
    }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent);
    }

    void BuildStartUp(engine::Scene& scene) {
        using engine::GameObject;
        GameObject* root = scene.AddRoot(GameObject::CreateDetached("GameManager"));
        auto* manager = root->AddComponent<GameManager>();
        auto* sound = root->AddComponent<SoundManager>();
        sound->BGPlayer = Child(root, "Music")->AddComponent<engine::AudioSource>();
        sound->ButtonPlayer = Child(root, "Button")->AddComponent<engine::AudioSource>();
        sound->BGPlayer->playOnAwake = sound->ButtonPlayer->playOnAwake = false;
        sound->ButtonClick = m_tone;
        auto* music = root->AddComponent<SoundBGM>();
        music->clip = m_tone;
        music->startManual = true;

        GameObject* introCamera = Child(root, "Intro Camera");
        introCamera->AddComponent<engine::Camera>();
        introCamera->SetActive(false);
        auto* intro = Child(root, "Intro")->AddComponent<Intro>();
        intro->camera = introCamera;
        auto* videoPlayer = Child(root, "Video")->AddComponent<engine::VideoPlayer>();
        videoPlayer->playOnAwake = false;
        videoPlayer->clip = video;
        manager->intro = intro;
        manager->player = videoPlayer;

        GameObject* global = Child(root, "Global");
        auto* overlay = global->AddComponent<UIGlobal>();
        overlay->camera = Child(global, "UICamera")->AddComponent<engine::Camera>();
        overlay->goldPart = Child(global, "Gold");
        auto* counter = Child(overlay->goldPart.get(), "Amount")->AddComponent<engine::Text>();
        counter->text = "0";
        overlay->goldAmount = counter;
        overlay->loading = Child(global, "Loading");
        overlay->loading->AddComponent<engine::Animation>()->clips = {
            Clip(UIGlobal::kFadeIn, kFadeInLength), Clip(UIGlobal::kFadeOut, kFadeOutLength)};
        overlay->noticeAdsNotReady = Child(global, "Notice");
        overlay->buttonAudio = Child(global, "Audio");
        overlay->audioOn = Child(overlay->buttonAudio.get(), "On");
        overlay->audioOff = Child(overlay->buttonAudio.get(), "Off");

        GameObject* loaderRoot = scene.AddRoot(GameObject::CreateDetached("SceneLoader"));
        loaderRoot->AddComponent<SceneLoader>();
        auto* list = loaderRoot->AddComponent<SceneList>();
        list->intro.sceneName = "intro";
        list->lobby.sceneName = "lobby";
        scene.AddRoot(GameObject::CreateDetached("Services"))->AddComponent<AnalyticsService>();
    }

    void BuildLobby(engine::Scene& scene) {
        using engine::GameObject;
        GameObject* root = scene.AddRoot(GameObject::CreateDetached("Canvas"));
        auto* ui = root->AddComponent<UIManager>();
        if (lobbyPopups) ui->popupManger = BuildPopups(root);
        ui->buttonAudio = Child(root, "Sound");
        ui->audioOn = Child(ui->buttonAudio.get(), "On");
        ui->audioOff = Child(ui->buttonAudio.get(), "Off");
        auto* lobby = root->AddComponent<Lobby>();
        GameObject* constant = Child(root, "Constant");
        constant->SetActive(false);
        lobby->constante = constant->AddComponent<ConstantManger>();
        if (lobbyExtra) lobbyExtra(scene);
    }

    // The popup manager with its background and the daily popup of seven day entries.
    static UIPopupManager* BuildPopups(engine::GameObject* parent) {
        using engine::GameObject;
        GameObject* go = Child(parent, "Popups");
        GameObject* background = Child(go, "PopupBG");
        auto* daily = Child(go, "Daily")->AddComponent<UIPopupDailyReward>();
        for (int day = 1; day <= 7; ++day) {
            auto* info =
                Child(daily->gameObject(), "Day" + std::to_string(day))->AddComponent<UILoginRewardInfo>();
            info->amount = Child(info->gameObject(), "Amount")->AddComponent<engine::Text>();
            info->check = Child(info->gameObject(), "Check");
            daily->rewardInfoList.emplace_back(info);
        }
        auto* popups = go->AddComponent<UIPopupManager>();
        popups->PopupBG = background;
        popups->popDailyReward = daily;
        return popups;
    }

    // A stage scene of one stage of one step, waiting for its next button.
    static void BuildStage(engine::Scene& scene) {
        using engine::GameObject;
        GameObject* root = scene.AddRoot(GameObject::CreateDetached("Canvas", true));
        auto* setting = root->AddComponent<GameSetting>();
        GameObject* stageObject = GameObject::Create("Stage", root, true);
        auto* stage = stageObject->AddComponent<GameStage>();
        auto* step = GameObject::Create("Step", stageObject, true)->AddComponent<GameStep>();
        step->finishWaitTime = 0;
        stage->steps.emplace_back(step);
        setting->stage.emplace_back(stage);
    }

    std::shared_ptr<engine::AudioClip> m_tone;
    std::optional<engine::Player> m_player;
};

}  // namespace game::app_test
