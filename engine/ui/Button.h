#pragma once
// A UI control that runs onClick when pressed and released over it (touch or left mouse button).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    /// A button that is not interactable takes presses (they do not fall through) but never clicks.
    bool interactable = true;
    /// Runs on each click; scene files bind its persistent calls.
    Event onClick;

    /// True between the press and its release.
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(Fields<Button>& f);

  protected:
    void OnDisable() override { m_pressed = false; }

  private:
    bool m_pressed = false;
};

}  // namespace engine
