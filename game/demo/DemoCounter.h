#pragma once
// Counts the taps on the demo's button and shows the number.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Text.h"

namespace game {

class DemoCounter : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::AudioSource> sound;
    std::shared_ptr<engine::AudioClip> clickClip;
    int count = 0;

    /// The button's click: the sound first, then the count.
    void OnClickCount();
    static void Reflect(engine::Fields<DemoCounter>& f);

  protected:
    void Start() override;

  private:
    void Show();
};

}  // namespace game
