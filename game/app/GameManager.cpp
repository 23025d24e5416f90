/*
 * Runs the application from launch: Awake hides the intro screen and the overlay, and Start sets
 * off two independent waits. One ends in ShowIntroScreen, which swaps the video for the intro and
 * its music; the other ends in OnGameTableLoaded, which loads the saved data and then checks the
 * daily login. Neither waits for the other, so they may finish in either order. Later scene
 * changes go through SceneLoader, whose callbacks hold the manager by Ref and test it before use.
 */
#include "game/app/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeLookup.h"
#include "engine/system/Application.h"
#include "engine/system/Input.h"
#include "game/app/Intro.h"
#include "game/app/Lobby.h"
#include "game/app/SceneList.h"
#include "game/app/SceneLoader.h"
#include "game/data/TableManager.h"
#include "game/data/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/sound/SoundBGM.h"
#include "game/stage/GameSetting.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIParentsCorner.h"
#include "game/ui/UIPopupManager.h"

namespace game {
using namespace engine;

namespace {
// The lobby's open popup closes first.
bool CloseLobbyPopup() {
    if (!UIManager::IsInstance()) return false;
    UIPopupManager* popups = UIManager::instance()->popupManger.get();
    return popups && popups->CheckClosePopup();
}
}  // namespace

void GameManager::Reflect(Fields<GameManager>& f) {
    f("intro", &GameManager::intro);
    f("player", &GameManager::player);
    f("lastBGScrollPos", &GameManager::lastBGScrollPos);
    f.Method("EnterLobby", &GameManager::EnterLobby);
    f.Method("GoBackIntro", &GameManager::GoBackIntro);
    f.Method("AddClearGame", &GameManager::AddClearGame);
}

void GameManager::Awake() {
    if (!Init()) return;  // the intro scene loaded again: its copy of the start-up object goes
    if (intro) intro->gameObject()->SetActive(false);
    UIGlobal* overlay = UIGlobal::instance();
    overlay->gameObject()->SetActive(false);
    overlay->ShowGold(false);
}

void GameManager::Start() {
    Object::DontDestroyOnLoad(gameObject());
    Application::targetFrameRate = kFrameRate;
    Application::SetScreenNeverSleeps(true);
    if (player) player->Play();
    // Without a player the length counts as 0, so the intro shows after kIntroExtraTime alone: 2
    // seconds, against 7 for a 5-second video.
    const float videoLength = player ? static_cast<float>(player->length()) : 0;
    StartTask(ShowWait(videoLength + kIntroExtraTime, [this] { ShowIntroScreen(); }));
    AnalyticsService::instance()->InitAnalytics();
    AdManager::instance()->InitAds();
    // The callback tests a Ref rather than capturing this, so a table that arrives after the
    // manager is gone is ignored.
    Ref<GameManager> self(this);
    TableManager::instance().LoadGameTable([self] {
        if (self) self->OnGameTableLoaded();
    });
}

void GameManager::ShowIntroScreen() {
    if (player) player->gameObject()->SetActive(false);
    if (intro) intro->gameObject()->SetActive(true);
    UIGlobal::instance()->gameObject()->SetActive(true);
    if (auto* music = GetComponent<SoundBGM>()) music->PlayBGM();
}

void GameManager::OnGameTableLoaded() {
    UserDataManager* data = UserDataManager::instance();
    // The load comes first because the sound state and the login day are read from this data. A
    // sound state of 1 pauses the listener.
    data->Load();
    if (data->GetAudioState() == 1) AudioListener::SetPause(true);
    UIGlobal::instance()->SetAudioState();
    CheckDayLogin();
}

void GameManager::CheckDayLogin() {
    UserDataManager* data = UserDataManager::instance();
    if (!data->CheckLoginDay()) return;
    // Needs both the table and the saved data. With a last day of 7, a login day of 8 restarts the
    // cycle, while 7 itself still stands.
    if (TableManager::instance().lastLoginDay < data->GetLoginDay()) data->ResetLoginDay();
    dayNewLogin = true;
}

void GameManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;  // Escape is also the device's back key
    // One press does one thing: the first step that returns true uses it up, so the scene goes
    // back only when neither a popup nor the parents' corner took it.
    if (CloseLobbyPopup()) return;
    if (UIParentsCorner::IsInstance() && UIParentsCorner::instance()->Close()) return;
    SceneLoader::instance()->GoBackPrevScene();
}

void GameManager::EnterLobby() {
    Ref<GameManager> self(this);
    SceneLoader::instance()->StartLoadScene(SceneList::instance()->lobby, nullptr, [self] {
        if (self && self->intro) self->intro->gameObject()->SetActive(false);
        Lobby::instance()->InitInfo();
    });
}

void GameManager::GoBackIntro() {
    SceneLoader* loader = SceneLoader::instance();
    if (!loader->loading) UIGlobal::instance()->ShowGold(false);  // an ignored request changes nothing
    Ref<GameManager> self(this);
    loader->StartLoadScene(SceneList::instance()->intro, nullptr, [self] {
        if (self && self->intro) self->intro->gameObject()->SetActive(true);
    });
}

// An existing entry is left alone, so recording a game twice changes nothing.
void GameManager::AddClearGame(const std::string& game) { clearGameList.try_emplace(game, 0); }

bool GameManager::IsClearGame(const std::string& game) const { return clearGameList.contains(game); }

FrameTask GameManager::ShowWait(float time, Callback callback) {
    return GameSetting::ShowWait(time, std::move(callback));
}

}  // namespace game
