/*
 * Connects the lobby's home and sound buttons with the game and sound managers. The sound button's
 * pictures are redrawn from the stored state after each flip, and a manager or button object that
 * does not exist is skipped.
 */
#include "game/ui/UIManager.h"

#include "engine/data/Fields.h"
#include "game/app/GameManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/AudioSwitch.h"

namespace game {
using namespace engine;

void UIManager::Reflect(Fields<UIManager>& f) {
    f("camera", &UIManager::camera);
    f("popupManger", &UIManager::popupManger);
    f("buttonAudio", &UIManager::buttonAudio);
    f("audioOn", &UIManager::audioOn);
    f("audioOff", &UIManager::audioOff);
    f.Method("OnGoIntro", &UIManager::OnGoIntro);
    f.Method("ShowAudioButton", &UIManager::ShowAudioButton);
    f.Method("SetAudioState", &UIManager::SetAudioState);
    f.Method("OnAudioChange", &UIManager::OnAudioChange);
}

void UIManager::OnGoIntro() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (GameManager::IsInstance()) GameManager::instance()->GoBackIntro();
}

void UIManager::ShowAudioButton(bool enable) {
    if (buttonAudio) buttonAudio->SetActive(enable);
}

void UIManager::SetAudioState() { ShowAudioState(audioOn.get(), audioOff.get()); }

void UIManager::OnAudioChange() {
    // The flip comes first because SetAudioState shows what is stored; the other way round the
    // picture would lag one press behind.
    FlipAudioState();
    SetAudioState();
}

}  // namespace game
