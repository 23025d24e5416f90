/*
 * Plays a pooled effect at each item that enters the trigger, independently of whether the item
 * counts as caught. Start fills the pool and sets the run clip going; each contact borrows a copy,
 * and a timed task gives it back.
 */
#include "game/runner/RunGameUnicorn.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameEffectList.h"
#include "game/runner/RunGameItem.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

void RunGameUnicorn::Reflect(Fields<RunGameUnicorn>& f) {
    f("unicorn", &RunGameUnicorn::unicorn);
    f("effect", &RunGameUnicorn::effect);
}

void RunGameUnicorn::Start() {
    character = GetComponent<RunGameCharacter>();
    MakeEffectCopies(effect.get(), effectList);
    if (unicorn)
        if (auto* anim = unicorn->GetComponent<Animation>()) anim->Play(kRunClip);
}

void RunGameUnicorn::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->GetComponent<RunGameItem>() || effectList.empty()) return;
    const Vector3 at = other->transform()->position();
    // Takes x and y from the item but depth from this object: at z 2 the effect sits at z -3. With
    // all ten copies out, an eleventh item within 2 s shows none.
    if (Ref<GameObject> copy = PlayFrontEffect(effectList, {at.x, at.y, transform()->position().z - 5}))
        StartTask(
            GameSetting::ShowWait(kRunGameEffectBusyTime, [this, copy] { effectList.push_back(copy); }));
}

}  // namespace game
