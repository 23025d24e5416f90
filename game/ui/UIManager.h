#pragma once
// The lobby's UI manager: its popup manager, the home button back to the intro and the lobby's sound
// switch. Exists only in the lobby scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"
#include "game/foundation/SceneSingleton.h"
#include "game/ui/UIPopupManager.h"

namespace game {

class UIManager : public SceneSingleton<UIManager> {
  public:
    /// The lobby UI's camera.
    engine::Ref<engine::Camera> camera;
    /// The lobby's popup manager, reached by the back key and the lobby entry.
    engine::Ref<UIPopupManager> popupManger;
    /// The lobby's sound on/off button and its two pictures.
    engine::Ref<engine::GameObject> buttonAudio;
    engine::Ref<engine::GameObject> audioOn;
    engine::Ref<engine::GameObject> audioOff;

    /// The home button: click, then back to the intro through the game manager.
    void OnGoIntro();
    /// Shows or hides the sound button.
    void ShowAudioButton(bool enable);
    /// The button shows the stored sound state: audioOn for 0 (sound on), audioOff otherwise.
    void SetAudioState();
    /// The sound button: click, flip and store the state, pause or resume all audio, show it.
    void OnAudioChange();

    static void Reflect(engine::Fields<UIManager>& f);
};

}  // namespace game
