/*
 * Waits for one particular object, given by SetInfo, to touch the item, then passes the score to
 * the runner and sets off the optional gold and sounds. Until SetInfo has run, every contact is
 * ignored.
 */
#include "game/runner/RunGameItem.h"

#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/runner/RunGame.h"
#include "game/sound/SoundEvent.h"
#include "game/ui/RewardGold.h"

namespace game {
using namespace engine;

void RunGameItem::Reflect(Fields<RunGameItem>& f) { f("score", &RunGameItem::score); }

void RunGameItem::Start() { gameObject()->layer = Settings::LayerIndex("Target"); }

void RunGameItem::SetInfo(RunGame* runGame, GameObject* characterCollider) {
    game = runGame;
    collider = characterCollider;
}

void RunGameItem::OnTriggerEnter2D(Collider2D* other) {
    if (isCollision || !other || !collider || other->gameObject() != collider.get()) return;
    // Set before anything else, so a further contact cannot score twice; the item's components are
    // still read after Destroy.
    isCollision = true;
    Destroy(gameObject());
    if (game) game->AddScore(score);
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
}

}  // namespace game
