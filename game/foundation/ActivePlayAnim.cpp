/*
 * Keeps the object's Animation stopped from Awake on, until StartActive, also reachable by its
 * reflected name, plays or stops it; without an Animation both do nothing.
 */
#include "game/foundation/ActivePlayAnim.h"

#include "engine/anim/Animation.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void ActivePlayAnim::Reflect(Fields<ActivePlayAnim>& f) {
    f.Method("StartActive", &ActivePlayAnim::StartActive);
}

void ActivePlayAnim::Awake() {
    auto* anim = GetComponent<Animation>();
    if (!anim) return;
    anim->playAutomatically = false;
    anim->Stop();
}

void ActivePlayAnim::StartActive(bool enable) {
    auto* anim = GetComponent<Animation>();
    if (!anim) return;
    if (enable)
        anim->Play();
    else
        anim->Stop();
}

}  // namespace game
