#pragma once
// The intro screen, part of the surviving start-up object: the start button into the lobby, and the
// privacy page the parents' corner links to. Its own camera is on while it shows.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class Intro : public engine::Behaviour {
  public:
    /// The page a privacyPolicyUrl that names no page opens: packaged with the game.
    static constexpr const char* kPrivacyPage = "privacy/index.html";

    /// The intro's own camera.
    engine::Ref<engine::GameObject> camera;

    /// The start button: the click, then into the lobby.
    void OnStartGame();
    /// The privacy button of the parents' corner: the click, then the privacy page in the system browser.
    void OnShowPrivatePolicy();
    /// The privacy page's address: the settings' privacyPolicyUrl when it is a web address (it has a
    /// scheme), else the file address of that content path (kPrivacyPage when it is empty).
    static std::string PrivacyPolicyUrl();

    static void Reflect(engine::Fields<Intro>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
