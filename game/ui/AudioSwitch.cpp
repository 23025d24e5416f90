/*
 * Turns the stored audio state into a picture choice and flips it along with the global pause,
 * leaving the pictures for the caller to refresh.
 */
#include "game/ui/AudioSwitch.h"

#include "engine/audio/AudioListener.h"
#include "game/data/UserDataManager.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

void ShowAudioState(GameObject* audioOn, GameObject* audioOff) {
    UserDataManager* data = UserDataManager::instance();
    // Without a data manager the switch shows sound on, the same as for state 0.
    const bool on = !data || data->GetAudioState() == 0;
    if (audioOn) audioOn->SetActive(on);
    if (audioOff) audioOff->SetActive(!on);
}

void FlipAudioState() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    UserDataManager* data = UserDataManager::instance();
    if (!data) return;  // quitting: there is no state to flip
    const int state = data->GetAudioState() == 0 ? 1 : 0;
    data->SetAudioState(state);
    AudioListener::SetPause(state == 1);
}

}  // namespace game
