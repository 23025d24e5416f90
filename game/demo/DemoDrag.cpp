#include "game/demo/DemoDrag.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

namespace game {
using namespace engine;

namespace {
Vector3 WorldAt(Vector2 screen) {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{};
}
}  // namespace

void DemoDrag::Reflect(Fields<DemoDrag>& f) {
    f("releaseEffect", &DemoDrag::releaseEffect);
    f("sound", &DemoDrag::sound);
    f("releaseClip", &DemoDrag::releaseClip);
}

void DemoDrag::OnPointerDown(PointerEventData& e) {
    // Keep the point under the finger where it was grabbed.
    Vector3 p = transform()->position();
    Vector3 finger = WorldAt(e.position);
    m_grabOffset = {p.x - finger.x, p.y - finger.y, 0};
    m_held = true;
}

void DemoDrag::OnDrag(PointerEventData& e) {
    Vector3 finger = WorldAt(e.position);
    Vector3 p = transform()->position();
    // At least its centre stays on screen, or it could never be picked up again.
    transform()->SetPosition(
        Camera::ClampToView(Camera::main(), {finger.x + m_grabOffset.x, finger.y + m_grabOffset.y, p.z}));
}

void DemoDrag::Update() {
    if (m_held) Camera::KeepInView(Camera::main(), *transform());
}

void DemoDrag::OnDisable() { m_held = false; }

void DemoDrag::OnPointerUp(PointerEventData&) {
    m_held = false;
    if (releaseEffect) {
        Vector3 p = transform()->position();
        releaseEffect->transform()->SetPosition({p.x, p.y, releaseEffect->transform()->position().z});
        releaseEffect->Play();  // its burst at time 0 throws the sparkles
    }
    if (sound && releaseClip) sound->PlayOneShot(releaseClip);
}

}  // namespace game
