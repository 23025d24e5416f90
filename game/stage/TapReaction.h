#pragma once
// A character of the stage answers every tap, whenever it comes, without counting as anything: a quick
// bounce, one of its clips and one of its sounds. A tap while its clip still plays bounces again, so fast
// tapping always shows something. It needs something under the finger: a picture that takes touches, or a
// collider, which still takes them once the step has finished.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundation/ScaleFactor.h"

namespace game {

class TapReaction : public engine::Behaviour, public engine::IPointerDownHandler {
  public:
    /// Plays the reaction clip; none: no clip, only the bounce and the sound.
    engine::Ref<engine::Animation> anim;
    /// The clip of `anim` to play; empty: its default clip.
    std::string clipName;
    /// The sounds, taken in turn tap by tap; quiet while the clip plays or an event of the object answers.
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    /// How much bigger the bounce makes it at its height.
    float bounce = 0.1f;
    /// Seconds of one bounce.
    float bounceTime = 0.35f;
    /// Taps answered so far.
    int tapCount = 0;

    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<TapReaction>& f);

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void React();
    bool EventAnswers() const;
    bool m_tapped = false;
    float m_time = -1;
    ScaleFactor m_scale;
};

}  // namespace game
