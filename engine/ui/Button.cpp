/*
 * Tracks whether a left press is held on the control and invokes onClick when a click event
 * arrives.
 */
#include "engine/ui/Button.h"

#include "engine/data/Fields.h"

namespace engine {

void Button::Reflect(Fields<Button>& f) {
    f("interactable", &Button::interactable);
    f("onClick", &Button::onClick);
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) m_pressed = interactable;
}

void Button::OnPointerUp(PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(PointerEventData& eventData) {
    // Checked at click time, so a button disabled between press and release does not fire.
    if (eventData.button != PointerEventData::InputButton::Left || !interactable || !isActiveAndEnabled())
        return;
    onClick.Invoke();
}

}  // namespace engine
