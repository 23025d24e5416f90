#include "game/foundation/TweenCurveMeshColor.h"

#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
using namespace engine;

namespace {
// From × (1 − f) + To × f, unclamped: exact at both ends.
Color Mix(Color from, Color to, float f) {
    const float g = 1 - f;
    return {from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f, from.a * g + to.a * f};
}
}  // namespace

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
    OwnMaterial().color = Mix(From, To, factor);
}

void TweenCurveMeshColor::Rollback() {
    if (!target) return;
    OwnMaterial().color = origin;
}

Material& TweenCurveMeshColor::OwnMaterial() {
    if (!m_own || target->material != m_own) {
        m_own =
            target->material ? std::make_shared<Material>(*target->material) : std::make_shared<Material>();
        target->material = m_own;
    }
    return *m_own;
}

}  // namespace game
