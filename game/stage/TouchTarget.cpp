/*
 * Runs a main action and a list of further ones when an event completes on this object. Awake sets
 * the opposite state beforehand, so that FinishTarget makes a visible change: with showObject the
 * object is hidden first and shown on completion. Both steps depend on the main target being set.
 */
#include "game/stage/TouchTarget.h"

#include "engine/anim/Animation.h"
#include "engine/data/Fields.h"
#include "game/sound/SoundEvent.h"

namespace game {
using namespace engine;

namespace {
void PlayDefault(GameObject* go) {
    // A null object or one without an Animation is passed over quietly.
    if (auto* anim = go ? go->GetComponent<Animation>() : nullptr) anim->Play();
}
}  // namespace

void TouchTarget::Reflect(Fields<TouchTarget>& f) {
    f("action", &TouchTarget::action);
    f("target", &TouchTarget::target);
    f("eventList", &TouchTarget::eventList);
}

// Each object starts in the state its action will change: what will appear is hidden, and the reverse.
void TouchTarget::Awake() {
    // Without a main target the list entries keep their authored state too, matching the early
    // return in FinishTarget.
    if (!target) return;
    if (action == TargetAction::showObject) target->SetActive(false);
    if (action == TargetAction::hideObject) target->SetActive(true);
    // Entries with playAnim or none are left as they are. If one object appears twice, the later
    // entry decides its first state.
    for (auto& e : eventList) {
        if (!e.target) continue;
        if (e.action == TargetAction::hideObject) e.target->SetActive(true);
        if (e.action == TargetAction::showObject) e.target->SetActive(false);
    }
}

void TouchTarget::FinishTarget(GameObject* /*trigger*/) {
    if (!target) return;
    switch (action) {
        case TargetAction::showObject:
            target->SetActive(true);
            break;
        case TargetAction::playAnim:
            PlayDefault(target.get());
            break;
        case TargetAction::hideObject:
            target->SetActive(false);
            break;
        case TargetAction::none:
            break;
    }
    for (auto& e : eventList) {
        if (!e.target) continue;
        switch (e.action) {
            case TargetAction::hideObject:
                e.target->SetActive(false);
                break;
            case TargetAction::showObject:
                e.target->SetActive(true);
                break;
            case TargetAction::playAnim:
                PlayDefault(e.target.get());
                break;
            case TargetAction::none:
                break;
        }
    }
    // Sounds come from this object, not from the target, and play even when the action is none.
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
}

}  // namespace game
