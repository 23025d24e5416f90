/*
 * Reacts to trigger contacts with marked obstacles by starting the effect, slowing the run and
 * playing the object's sounds. The way to the run goes through the character found in Start and
 * the game InitCharacter gave it; if either is absent, only the slowdown is left out.
 */
#include "game/runner/RunGameCar.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/Effect.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCarSlow.h"
#include "game/runner/RunGameCharacter.h"
#include "game/sound/SoundEvent.h"

namespace game {
using namespace engine;

void RunGameCar::Reflect(Fields<RunGameCar>& f) { f("effect", &RunGameCar::effect); }

void RunGameCar::Start() {
    character = GetComponent<RunGameCharacter>();
    if (effect) effect->SetActive(false);
}

void RunGameCar::OnTriggerEnter2D(Collider2D* other) {
    // The marker has to be on the collider's own object.
    if (!other || !other->gameObject()->GetComponent<RunGameCarSlow>()) return;
    if (effect)
        if (auto* play = effect->GetComponent<Effect>()) play->StartPlay(true);
    // SetSlow ignores hits during a slowdown, while the effect and sounds answer each one.
    if (character && character->game) character->game->SetSlow();
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
}

}  // namespace game
