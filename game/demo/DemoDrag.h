#pragma once
// The demo's draggable ball: follows the finger (never out of the view), and plays sparkles and a pop where
// it is let go.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class DemoDrag : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::ParticleSystem> releaseEffect;
    engine::Ref<engine::AudioSource> sound;
    std::shared_ptr<engine::AudioClip> releaseClip;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    static void Reflect(engine::Fields<DemoDrag>& f);

  protected:
    /// While held, keeps the ball inside the view as the window changes.
    void Update() override;
    void OnDisable() override;

  private:
    engine::Vector3 m_grabOffset;
    bool m_held = false;
};

}  // namespace game
