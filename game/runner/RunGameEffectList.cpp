/*
 * Fills and draws from a list of effect copies that the caller owns. A copy leaves the list when
 * it is played and comes back only when the owner appends it again.
 */
#include "game/runner/RunGameEffectList.h"

#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "game/foundation/Effect.h"

namespace game {
using namespace engine;

void MakeEffectCopies(GameObject* effectTemplate, std::vector<Ref<GameObject>>& effectList) {
    if (!effectTemplate) return;
    effectTemplate->SetActive(false);
    Transform* parent = effectTemplate->parent() ? effectTemplate->parent()->transform() : nullptr;
    for (int i = 0; i < kRunGameEffectCount; ++i) {
        GameObject* copy = Instantiate(effectTemplate, parent);
        copy->transform()->SetLocalScale(effectTemplate->transform()->localScale());
        copy->SetActive(false);
        effectList.emplace_back(copy);
    }
}

Ref<GameObject> PlayFrontEffect(std::vector<Ref<GameObject>>& effectList, Vector3 position) {
    if (effectList.empty()) return nullptr;
    // Held by value, because the erase below would leave a reference to the front element
    // dangling.
    Ref<GameObject> copy = effectList.front();
    effectList.erase(effectList.begin());
    // An entry whose object is gone has already left the list, and with nothing returned the owner
    // has nothing to append.
    if (!copy) return nullptr;
    copy->transform()->SetPosition(position);
    if (auto* effect = copy->GetComponent<Effect>()) effect->StartPlay(true);
    return copy;
}

}  // namespace game
