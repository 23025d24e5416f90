/*
 * Plays the particle systems on an object and its direct children together, and can hide the
 * object once the longest has run. StartPlay gathers the durations Restart returns and hands the
 * largest to HideAfter.
 */
#include "game/foundation/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/render/ParticleSystem.h"

namespace game {
using namespace engine;

void Effect::Reflect(Fields<Effect>& f) { f.Method("StartPlay", &Effect::StartPlay); }

void Effect::StartPlay(bool destroyAuto) {
    GameObject* go = gameObject();
    go->SetActive(true);

    float length = 0;
    if (auto* own = go->GetComponent<ParticleSystem>()) length = Restart(own);

    // Direct children only: grandchildren belong to their own parent's look.
    for (int i = 0; i < go->childCount(); ++i) {
        auto* system = go->GetChild(i)->GetComponent<ParticleSystem>();
        if (!system) continue;
        float duration = Restart(system);
        // With durations of 1.5 on the object and 2 and 0.8 on its children, the wait is 2
        // seconds.
        if (duration > length) length = duration;
    }

    // Under an inactive parent the object stays inactive despite SetActive(true). Its own flag is
    // cleared again, so it does not appear when the parent is shown later.
    if (!go->activeInHierarchy()) {
        go->SetActive(false);
        return;
    }
    if (length > 0 && destroyAuto) StartTask(HideAfter(length));
}

float Effect::Restart(ParticleSystem* system) {
    system->sortingOrder += 100;
    system->Stop();
    system->Play();
    return system->duration > 0 ? system->duration : 0;
}

FrameTask Effect::HideAfter(float seconds) {
    co_await Seconds{seconds};
    // Hidden, not destroyed, so the same effect can play again.
    gameObject()->SetActive(false);
}

}  // namespace game
