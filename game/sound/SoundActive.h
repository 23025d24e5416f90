#pragma once
// Plays an effect while its object is shown: a loop sounds until the object is hidden, a one-shot plays
// to its end.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class SoundActive : public engine::Behaviour {
  public:
    /// The effect.
    std::shared_ptr<engine::AudioClip> clip;
    /// Whether it loops until the object is hidden.
    bool loop = false;
    /// The play index of its last play, 0 before the first.
    int playIndex = 0;

    static void Reflect(engine::Fields<SoundActive>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::FrameTask PlayAfterShown();
    engine::TaskHandle m_playTask;
};

}  // namespace game
