#include "game/app/Lobby.h"

#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "game/app/ConstantManger.h"
#include "game/app/GameManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {
// Which sound button shows: the lobby's while it is enabled, the overlay's otherwise.
void ShowLobbyAudioButton(bool lobby) {
    if (UIManager::IsInstance()) {
        UIManager::instance()->ShowAudioButton(lobby);
        UIManager::instance()->SetAudioState();
    }
    if (UIGlobal::IsInstance()) {
        UIGlobal::instance()->ShowAudioButton(!lobby);
        UIGlobal::instance()->SetAudioState();
    }
}
}  // namespace

void Lobby::Reflect(Fields<Lobby>& f) {
    f("constante", &Lobby::constante);
    f.Method("InitInfo", &Lobby::InitInfo);
}

void Lobby::Start() {
    if (ConstantManger::IsInstance() || !constante) return;
    if (GameObject* copy = Instantiate(constante->gameObject())) copy->SetActive(true);
}

void Lobby::OnEnable() { ShowLobbyAudioButton(true); }

void Lobby::OnDisable() { ShowLobbyAudioButton(false); }

void Lobby::InitInfo() {
    UIGlobal* overlay = UIGlobal::instance();
    overlay->SetGoldInfo();
    overlay->ShowGold(true);
    if (!GameManager::IsInstance()) return;
    GameManager* manager = GameManager::instance();
    const bool newDay = manager->dayNewLogin;
    manager->dayNewLogin = false;
    if (!newDay) return;
    // Closing the popup shows the overlay again; without a popup manager nothing would, so it stays.
    if (!UIManager::IsInstance() || !UIManager::instance()->popupManger) return;
    overlay->gameObject()->SetActive(false);
    UIManager::instance()->popupManger->Open_PopupDailyReward();
}

}  // namespace game
