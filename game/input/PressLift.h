#pragma once
// A thing the child picks up answers the moment the finger is on it, before any drag: it lifts (its picture
// a little bigger, a soft shadow under it) and settles again when let go. Only the picture changes: where
// the thing is, its size for the physics and the place of its working parts (a brush's tip) stay, and so
// does where it is let go. The pick-up sound is the object's own touchStart SoundEvent.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Graphic;
class Sprite;
}  // namespace engine

namespace game {

class PressLift : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
  public:
    /// Factor on the size of the object's picture while it is held.
    float liftScale = 1.12f;
    /// Seconds to lift, and to settle.
    float liftTime = 0.08f;
    /// The shadow under the held thing; none: the shared soft shadow of the UI art.
    std::shared_ptr<engine::Sprite> shadow;
    /// Between pointer down and up.
    bool held = false;

    /// The object's lift, adding one when it has none: every draggable thing answers a press alike.
    static PressLift* For(engine::GameObject& go);
    /// How far lifted, 0 (resting) to 1 (held).
    float lift() const { return m_lift; }
    /// The shadow object while there is one.
    engine::GameObject* shadowObject() const { return m_shadow.get(); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<PressLift>& f);

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    engine::Graphic* Picture() const;
    void PlaceShadow(engine::Graphic& picture);
    float m_lift = 0;
    engine::Ref<engine::GameObject> m_shadow;
};

}  // namespace game
