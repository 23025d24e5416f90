#pragma once
// Binds one clip to one moment of an interaction. Owners call Play, PlayCheck or PlayComplete on every
// SoundEvent of their object; pointer moments come straight from the object's own pointer events. Each
// component sounds only at the moment its type names (PlayCheck: at any type).
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class SoundEvent : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
  public:
    /// The moment at which the component sounds.
    enum class EventType : std::int32_t {
        start = 0,
        touchStart = 1,
        touchStay = 2,
        touchFinish = 3,
        complete = 4
    };
    friend std::span<const engine::EnumEntry> EnumNames(EventType);

    /// The sound; without one the component never sounds.
    std::shared_ptr<engine::AudioClip> clip;
    /// The moment it sounds at.
    EventType type = EventType::start;
    /// A guarded play of this component is under way.
    bool isPlay = false;
    /// The play index of the last Play.
    int playIndex = 0;

    /// The owner starts its action: a guarded play for type start.
    void Play();
    /// The owner's action goes on: a guarded play whatever the type.
    void PlayCheck();
    /// The owner completes: an unguarded play for type complete.
    void PlayComplete();

    /// Pointer down on the object: an unguarded play for type touchStart.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Pointer dragged on the object: a guarded play for type touchStay.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Pointer up after a press on the object: an unguarded play for type touchFinish.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<SoundEvent>& f);

  private:
    int PlayGuarded();
    void PlayUnguarded();
};

}  // namespace game
