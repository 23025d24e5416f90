/*
 * Tweens a mesh renderer's colour on a private copy of its material. Capture, blend and rollback
 * reach the colour through OwnMaterial, which dereferences the target, so each of them tests the
 * target first.
 */
#include "game/foundation/TweenCurveMeshColor.h"

#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
using namespace engine;

void TweenCurveMeshColor::Reflect(Fields<TweenCurveMeshColor>& f) {
    f("target", &TweenCurveMeshColor::target);
    f("From", &TweenCurveMeshColor::From);
    f("To", &TweenCurveMeshColor::To);
}

void TweenCurveMeshColor::Awake() {
    if (!target) target = GetComponent<MeshRenderer>();
}

bool TweenCurveMeshColor::OnPlay() {
    if (!target) return false;
    origin = OwnMaterial().color;
    return true;
}

void TweenCurveMeshColor::OnUpdate(float factor) {
    if (!target) return;
    OwnMaterial().color = MixColor(From, To, factor);
}

void TweenCurveMeshColor::Rollback() {
    if (!target) return;
    OwnMaterial().color = origin;
}

Material& TweenCurveMeshColor::OwnMaterial() {
    // Also true when another material was assigned since the last call: that one is copied in
    // turn, and the earlier copy is let go. A renderer without a material gets a default one.
    if (!m_own || target->material != m_own) {
        m_own =
            target->material ? std::make_shared<Material>(*target->material) : std::make_shared<Material>();
        target->material = m_own;
    }
    return *m_own;
}

}  // namespace game
