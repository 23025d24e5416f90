#pragma once
// The overlay on top of every scene: the gold display, the loading cover of scene changes, the notice that
// no rewarded video is ready and the sound switch shown outside the lobby.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class UINumericChange;

class UIGlobal : public SceneSingleton<UIGlobal> {
  public:
    /// The cover's clips: fading in over the screen, fading out of it.
    static constexpr const char* kFadeIn = "UI_Loading_Fade_In";
    static constexpr const char* kFadeOut = "UI_Loading_Fade_Out";
    /// Seconds the no-video notice stays.
    static constexpr float kNoticeTime = 3;

    /// Converts between world and screen positions for the coin throw.
    engine::Ref<engine::Camera> camera;
    /// The gold display (icon and counter); coins fly to its position.
    engine::Ref<engine::GameObject> goldPart;
    /// The gold counter text.
    engine::Ref<engine::Text> goldAmount;
    /// The full-screen loading cover, with the clips kFadeIn and kFadeOut on its animation.
    engine::Ref<engine::GameObject> loading;
    /// The notice that no rewarded video is available.
    engine::Ref<engine::GameObject> noticeAdsNotReady;
    /// The sound on/off button and its two pictures.
    engine::Ref<engine::GameObject> buttonAudio;
    engine::Ref<engine::GameObject> audioOn;
    engine::Ref<engine::GameObject> audioOff;

    /// Shows or hides the gold display.
    void ShowGold(bool show);
    /// The counter goes to the stored gold.
    void SetGoldInfo();
    /// The counter goes to `amount`.
    void AddGoldInfo(int amount);
    /// The gold display's position on the screen: pixels x, y and depth z.
    engine::Vector3 GetGoldIconScreenPos() const;
    /// Fades the loading cover in or out, then calls `finish` (may be none); an inactive overlay only
    /// hides the cover and calls nothing.
    void ShowLoading(bool show, Callback finish);
    /// Shows the no-video notice for kNoticeTime seconds.
    void ShowAdsNotReady();
    /// Shows or hides the sound button.
    void ShowAudioButton(bool enable);
    /// The button shows the stored sound state: audioOn for 0 (sound on), audioOff otherwise.
    void SetAudioState();
    /// The sound button: click, flip and store the state, pause or resume all audio, show it.
    void OnAudioChange();

    static void Reflect(engine::Fields<UIGlobal>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    UINumericChange* Counter();
};

}  // namespace game
