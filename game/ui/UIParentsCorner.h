#pragma once
// The parents' corner behind the intro's held button: sound effects and music on or off and their volume,
// reward cartoons on or off, the child's drawings in the file manager, and "start again", which clears all
// progress only when held a second time. Every choice is stored in the user folder at once; the labels are
// short, for a parent, and nothing in the corner needs reading for a child to stay out.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class UIParentsCorner : public SceneSingleton<UIParentsCorner> {
  public:
    /// Whether reward cartoons may play: 1 allowed (also when missing), 0 not. The cartoon service reads it.
    static constexpr const char* kRewardVideos = "RewardVideos";
    /// The folder of the user data holding the child's drawings.
    static constexpr const char* kDrawingsFolder = "drawings";
    /// A volume button moves the volume by this much, and not below it.
    static constexpr float kVolumeStep = 0.2f;
    /// What the switches and the start-again button say.
    static constexpr const char* kOn = "On";
    static constexpr const char* kOff = "Off";
    static constexpr const char* kStartAgain = "Hold to start again";
    static constexpr const char* kStartAgainSure = "Hold again: all progress goes";
    static constexpr const char* kStartedAgain = "Started again";

    /// The corner itself, shown by Open.
    engine::Ref<engine::GameObject> panel;
    /// The switches' labels (kOn / kOff) and the volume bars (filled images, the fill being the volume).
    engine::Ref<engine::Text> effectsSwitch;
    engine::Ref<engine::Image> effectsVolume;
    engine::Ref<engine::Text> musicSwitch;
    engine::Ref<engine::Image> musicVolume;
    engine::Ref<engine::Text> rewardVideosSwitch;
    /// The start-again button's label.
    engine::Ref<engine::Text> startAgainLabel;
    /// The colours of a switch that is on and of one that is off.
    engine::Color onColor{0.25f, 0.62f, 0.2f, 1};
    engine::Color offColor{0.55f, 0.55f, 0.55f, 1};

    /// Whether reward cartoons are allowed.
    static bool RewardVideosAllowed();
    /// Paths::UserData()/kDrawingsFolder.
    static std::filesystem::path DrawingsFolder();

    /// Shows the corner as the settings stand.
    void Open();
    /// Hides it (a start again waiting for its second hold is called off); whether it was open.
    bool Close();
    /// Whether it shows.
    bool isOpen() const;
    /// The close button.
    void OnClose() { Close(); }

    void OnEffectsSwitch();
    void OnEffectsLouder();
    void OnEffectsQuieter();
    void OnMusicSwitch();
    void OnMusicLouder();
    void OnMusicQuieter();
    void OnRewardVideosSwitch();
    /// Opens the drawings folder (made when missing) in the file manager.
    void OnOpenDrawings();
    /// The start-again button, held: the first hold asks for a second, the second clears all progress.
    void OnStartAgain();
    /// Whether a first hold waits for the second.
    bool startAgainAsked() const { return m_startAgainAsked; }

    static void Reflect(engine::Fields<UIParentsCorner>& f);

  protected:
    void Awake() override;

  private:
    void Changed();
    void ShowSwitch(const engine::Ref<engine::Text>& label, bool on) const;
    bool m_startAgainAsked = false;
};

}  // namespace game
