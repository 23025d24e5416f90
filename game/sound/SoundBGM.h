#pragma once
// Starts a music clip on the sound manager's music source: when shown, or only when asked.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class SoundBGM : public engine::Behaviour {
  public:
    /// The music.
    std::shared_ptr<engine::AudioClip> clip;
    /// Whether the music waits for PlayBGM instead of starting when the object is shown.
    bool startManual = false;

    /// Hands `clip` to the sound manager's PlayBGM when it is set.
    void PlayBGM();

    static void Reflect(engine::Fields<SoundBGM>& f);

  protected:
    void OnEnable() override;
};

}  // namespace game
