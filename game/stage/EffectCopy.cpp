/*
 * Prepares a hidden copy of an effect template and plays it later at a chosen place.
 * CreateEffectCopy comes first and PlayEffectCopy takes its result, null included; both place the
 * copy through Nearer.
 */
#include "game/stage/EffectCopy.h"

#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "game/foundation/Effect.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
// A point at z 2 becomes z -3; x and y are kept.
Vector3 Nearer(Vector3 p) { return {p.x, p.y, p.z - 5}; }
}  // namespace

GameObject* CreateEffectCopy(GameObject* effectTemplate, Vector3 worldPosition) {
    if (!effectTemplate) return nullptr;
    effectTemplate->SetActive(false);
    Transform* parent = effectTemplate->parent() ? effectTemplate->parent()->transform()
                                                 : GameSetting::instance()->transform();
    GameObject* copy = Instantiate(effectTemplate, parent);
    copy->transform()->SetPosition(Nearer(worldPosition));
    copy->transform()->SetLocalScale(effectTemplate->transform()->localScale());
    copy->SetActive(false);
    return copy;
}

void PlayEffectCopy(GameObject* effectCopy, Vector3 worldPosition) {
    if (!effectCopy) return;
    effectCopy->transform()->SetPosition(Nearer(worldPosition));
    // A copy without an Effect is moved but plays nothing.
    if (auto* effect = effectCopy->GetComponent<Effect>()) effect->StartPlay(true);
}

}  // namespace game
