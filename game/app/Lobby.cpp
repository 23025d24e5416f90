#include "game/app/Lobby.h"

#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TypeLookup.h"
#include "engine/data/TypeRegistry.h"
#include "game/app/ConstantManger.h"
#include "game/app/GameManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

namespace {
// The lobby's popup manager (UIPopupManager) is reached by name until it is part of the build: it opens
// the daily reward with `Open_PopupDailyReward`, and closing that popup shows the overlay again. Without
// one nothing could show the overlay again, so it is not hidden.
Component* DailyRewardOpener() {
    Component* popups = UIManager::IsInstance() ? UIManager::instance()->popupManger.get() : nullptr;
    const TypeInfo* type = popups ? TypeRegistry::Of(*popups) : nullptr;
    return type && type->FindMethod("Open_PopupDailyReward") ? popups : nullptr;
}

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
    if (Component* popups = DailyRewardOpener()) {
        overlay->gameObject()->SetActive(false);
        SendMessage(*popups, "Open_PopupDailyReward");
    }
}

}  // namespace game
