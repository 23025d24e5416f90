#include "game/ui/UIParentalGate.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"

namespace game {
using namespace engine;

void UIParentalGate::Reflect(Fields<UIParentalGate>& f) {
    f("holdTime", &UIParentalGate::holdTime);
    f("ring", &UIParentalGate::ring);
    f("onPassed", &UIParentalGate::onPassed);
}

void UIParentalGate::Awake() {
    m_gateOn = Settings::ParentalGate();
    Release();
}

void UIParentalGate::OnPointerDown(PointerEventData& /*eventData*/) {
    if (!enabled() || !m_gateOn) return;
    m_pressed = true;
    m_held = 0;
}

void UIParentalGate::OnPointerUp(PointerEventData& /*eventData*/) { Release(); }

void UIParentalGate::OnPointerClick(PointerEventData& /*eventData*/) {
    if (enabled() && !m_gateOn) onPassed.Invoke();
}

void UIParentalGate::Update() {
    if (!m_pressed) return;
    // Real time: a paused game clock does not hold the gate shut.
    m_held += Time::unscaledDeltaTime;
    if (ring) ring->SetFillAmount(holdTime > 0 ? m_held / holdTime : 1);
    if (m_held < holdTime) return;
    Release();  // once per hold; the next press starts again from an empty ring
    onPassed.Invoke();
}

void UIParentalGate::OnDisable() { Release(); }

void UIParentalGate::Release() {
    m_pressed = false;
    m_held = 0;
    if (ring) ring->SetFillAmount(0);
}

}  // namespace game
