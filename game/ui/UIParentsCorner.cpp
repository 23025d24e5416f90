/*
 * Lets a parent change stored settings and see the result. The switch and volume handlers write to
 * the sound settings or the preferences and then call Changed, which applies the sound and redraws
 * the labels and bars from what is stored. The one state kept here is m_startAgainAsked, which
 * lets OnStartAgain clear progress on a second hold and is reset by Open, Close and the clearing
 * itself.
 */
#include "game/ui/UIParentsCorner.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/data/Fields.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Application.h"
#include "engine/system/Paths.h"
#include "game/data/UserDataManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSettings.h"
#include "game/ui/UIGlobal.h"

namespace game {
using namespace engine;

namespace {
// One step louder or quieter, on the steps' grid, between one step and full.
float Stepped(float volume, int steps) {
    const float step = UIParentsCorner::kVolumeStep;
    // Rounding brings a volume that lies between steps onto the grid: 0.45 one step up is
    // round(2.25 + 1) = 3 steps, so 0.6. From 0.2 a step down gives 0, which the clamp lifts back
    // to 0.2, and from 1 a step up gives 1.2, which it cuts to 1.
    return std::clamp(std::round(volume / step + static_cast<float>(steps)) * step, step, 1.f);
}

void Click() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
}
}  // namespace

void UIParentsCorner::Reflect(Fields<UIParentsCorner>& f) {
    f("panel", &UIParentsCorner::panel);
    f("effectsSwitch", &UIParentsCorner::effectsSwitch);
    f("effectsVolume", &UIParentsCorner::effectsVolume);
    f("musicSwitch", &UIParentsCorner::musicSwitch);
    f("musicVolume", &UIParentsCorner::musicVolume);
    f("rewardVideosSwitch", &UIParentsCorner::rewardVideosSwitch);
    f("startAgainLabel", &UIParentsCorner::startAgainLabel);
    f("onColor", &UIParentsCorner::onColor);
    f("offColor", &UIParentsCorner::offColor);
    f.Method("Open", &UIParentsCorner::Open);
    f.Method("OnClose", &UIParentsCorner::OnClose);
    f.Method("OnEffectsSwitch", &UIParentsCorner::OnEffectsSwitch);
    f.Method("OnEffectsLouder", &UIParentsCorner::OnEffectsLouder);
    f.Method("OnEffectsQuieter", &UIParentsCorner::OnEffectsQuieter);
    f.Method("OnMusicSwitch", &UIParentsCorner::OnMusicSwitch);
    f.Method("OnMusicLouder", &UIParentsCorner::OnMusicLouder);
    f.Method("OnMusicQuieter", &UIParentsCorner::OnMusicQuieter);
    f.Method("OnRewardVideosSwitch", &UIParentsCorner::OnRewardVideosSwitch);
    f.Method("OnOpenDrawings", &UIParentsCorner::OnOpenDrawings);
    f.Method("OnStartAgain", &UIParentsCorner::OnStartAgain);
}

bool UIParentsCorner::RewardVideosAllowed() { return PlayerPrefs::GetInt(kRewardVideos, 1) != 0; }

std::filesystem::path UIParentsCorner::DrawingsFolder() { return Paths::UserData() / kDrawingsFolder; }

void UIParentsCorner::Awake() {
    if (!Init()) return;
    if (panel) panel->SetActive(false);
}

void UIParentsCorner::Open() {
    // A first hold from an earlier visit must not count, or a single hold would clear everything.
    m_startAgainAsked = false;
    if (panel) panel->SetActive(true);
    Changed();
}

bool UIParentsCorner::Close() {
    // Read before the panel is hidden, since isOpen looks at the panel's active flag. Closing a
    // corner that is not open makes no click and returns false.
    const bool wasOpen = isOpen();
    if (wasOpen) Click();
    m_startAgainAsked = false;
    if (panel) panel->SetActive(false);
    return wasOpen;
}

// A corner without a panel counts as closed.
bool UIParentsCorner::isOpen() const { return panel && panel->activeSelf(); }

void UIParentsCorner::OnEffectsSwitch() {
    SoundSettings::SetEffectsOn(!SoundSettings::EffectsOn());
    Changed();
    Click();  // heard only when the effects are on again
}

void UIParentsCorner::OnEffectsLouder() {
    SoundSettings::SetEffectsVolume(Stepped(SoundSettings::EffectsVolume(), 1));
    // Changed hands the stored volume to the sound manager, so it has to run before the click.
    Changed();
    Click();  // at the new volume
}

void UIParentsCorner::OnEffectsQuieter() {
    SoundSettings::SetEffectsVolume(Stepped(SoundSettings::EffectsVolume(), -1));
    Changed();
    Click();
}

void UIParentsCorner::OnMusicSwitch() {
    Click();
    SoundSettings::SetMusicOn(!SoundSettings::MusicOn());
    Changed();
}

void UIParentsCorner::OnMusicLouder() {
    Click();
    SoundSettings::SetMusicVolume(Stepped(SoundSettings::MusicVolume(), 1));
    Changed();
}

void UIParentsCorner::OnMusicQuieter() {
    Click();
    SoundSettings::SetMusicVolume(Stepped(SoundSettings::MusicVolume(), -1));
    Changed();
}

void UIParentsCorner::OnRewardVideosSwitch() {
    Click();
    // A missing entry reads as allowed, so the very first press stores 0.
    PlayerPrefs::SetInt(kRewardVideos, RewardVideosAllowed() ? 0 : 1);
    Changed();
}

void UIParentsCorner::OnOpenDrawings() {
    Click();
    const auto folder = DrawingsFolder();
    std::error_code ec;
    // With an error code the call reports failure through ec instead of throwing; a folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Debug::LogWarning("UIParentsCorner: cannot make the drawings folder " + folder.string() + ": " +
                          ec.message());
        return;
    }
    Application::OpenURL(Application::FileURL(folder));
}

void UIParentsCorner::OnStartAgain() {
    Click();
    if (!m_startAgainAsked) {
        m_startAgainAsked = true;
        Changed();
        return;
    }
    // Disarmed before the clearing, so a third hold asks again instead of clearing once more.
    m_startAgainAsked = false;
    if (UserDataManager* data = UserDataManager::instance()) data->StartAgain();
    // Comes after the clearing, so that the overlay's gold is refreshed from the new data.
    if (UIGlobal::IsInstance()) UIGlobal::instance()->SetGoldInfo();
    Debug::Log("UIParentsCorner: started again, all progress cleared");
    Changed();
    // Set after Changed, which writes the ordinary label and would overwrite this message. It
    // stays until the next Changed or a press that sets the label anew.
    if (startAgainLabel) startAgainLabel->text = kStartedAgain;
}

// Everything shown as stored, and the sound at the stored levels.
void UIParentsCorner::Changed() {
    // Open comes through here too, so opening the corner applies the stored sound again even when
    // nothing was altered.
    if (SoundManager::IsInstance()) SoundManager::instance()->ApplySoundSettings();
    ShowSwitch(effectsSwitch, SoundSettings::EffectsOn());
    ShowSwitch(musicSwitch, SoundSettings::MusicOn());
    ShowSwitch(rewardVideosSwitch, RewardVideosAllowed());
    if (effectsVolume) effectsVolume->SetFillAmount(SoundSettings::EffectsVolume());
    if (musicVolume) musicVolume->SetFillAmount(SoundSettings::MusicVolume());
    // The other settings leave the flag alone, so a waiting first hold and its question survive a
    // change of volume or a switch.
    if (startAgainLabel) startAgainLabel->text = m_startAgainAsked ? kStartAgainSure : kStartAgain;
}

void UIParentsCorner::ShowSwitch(const Ref<Text>& label, bool on) const {
    if (!label) return;
    label->text = on ? kOn : kOff;
    label->color = on ? onColor : offColor;
}

}  // namespace game
