/*
 * Handles the intro screen's buttons and switches its camera on and off together with the screen.
 * Both buttons play the click if a SoundManager exists; one then enters the lobby through
 * GameManager, the other opens the address PrivacyPolicyUrl works out. Without a GameManager the
 * start button goes nowhere.
 */
#include "game/app/Intro.h"

#include "engine/data/Fields.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "game/app/GameManager.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

void Intro::Reflect(Fields<Intro>& f) {
    f("camera", &Intro::camera);
    f.Method("OnStartGame", &Intro::OnStartGame);
    f.Method("OnShowPrivatePolicy", &Intro::OnShowPrivatePolicy);
}

void Intro::OnEnable() {
    if (camera) camera->SetActive(true);
}

void Intro::OnDisable() {
    if (camera) camera->SetActive(false);
}

void Intro::OnStartGame() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (GameManager::IsInstance()) GameManager::instance()->EnterLobby();
}

void Intro::OnShowPrivatePolicy() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    Application::OpenURL(PrivacyPolicyUrl());
}

std::string Intro::PrivacyPolicyUrl() {
    std::string url = Settings::PrivacyPolicyUrl();
    // A colon marks an address to use as it stands; a value such as privacy/index.html has none
    // and is resolved as a content path.
    if (url.find(':') != std::string::npos) return url;  // https://..., mailto:...
    const auto page = Paths::Resolve(url.empty() ? kPrivacyPage : url);
    // A path leaving the content folder resolves to nothing: the opener refuses it with a warning.
    return page.empty() ? url : Application::FileURL(page);
}

}  // namespace game
