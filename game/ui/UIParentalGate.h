#pragma once
// A gate on a button meant for parents: it acts only after being held for holdTime seconds while a ring
// fills around it, so a child's tap does nothing. With the settings' parentalGate off a tap acts at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace game {

class UIParentalGate : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
  public:
    /// Seconds the button must be held.
    float holdTime = 3;
    /// The ring around the button (a filled image): empty until held, full when the gate opens.
    engine::Ref<engine::Image> ring;
    /// What the button does once the gate is passed.
    engine::Event onPassed;

    /// Whether the gate asks to be held (the settings' parentalGate, read when the component is made).
    bool gateOn() const { return m_gateOn; }
    /// Seconds of the press so far (0 when not held).
    float held() const { return m_held; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<UIParentalGate>& f);

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Release();
    bool m_gateOn = true;
    bool m_pressed = false;
    float m_held = 0;
};

}  // namespace game
