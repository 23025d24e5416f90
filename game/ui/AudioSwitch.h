#pragma once
// The sound on/off switch shared by the overlay's button and the lobby's: the stored state (0 sound on,
// 1 muted) decides the picture and the global audio pause.
#include "engine/core/GameObject.h"

namespace game {

/// Shows `audioOn` and hides `audioOff` for the stored state 0, the reverse otherwise (either may be none).
void ShowAudioState(engine::GameObject* audioOn, engine::GameObject* audioOff);
/// Plays the button click, stores the flipped state and pauses (1) or resumes (0) all audio output.
void FlipAudioState();

}  // namespace game
