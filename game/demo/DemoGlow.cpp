/*
 * Contact callbacks keep a count, and Show derives tint and halo from it, so leaving one of two
 * touched colliders (2 to 1) keeps the glow.
 */
#include "game/demo/DemoGlow.h"

#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void DemoGlow::Reflect(Fields<DemoGlow>& f) {
    f("image", &DemoGlow::image);
    f("glowColor", &DemoGlow::glowColor);
    f("halo", &DemoGlow::halo);
}

void DemoGlow::Awake() {
    // Taken before Show first runs, which puts this colour back at zero contacts.
    if (image) m_restColor = image->color;
    if (halo) halo->SetActive(false);
}

void DemoGlow::OnTriggerEnter2D(Collider2D*) {
    ++m_touching;
    Show();
}

void DemoGlow::OnTriggerExit2D(Collider2D*) {
    if (m_touching > 0) --m_touching;
    Show();
}

void DemoGlow::Show() {
    if (image) image->color = m_touching > 0 ? glowColor : m_restColor;
    if (halo) halo->SetActive(m_touching > 0);
}

}  // namespace game
