/*
 * Times a run by its background clip and passes catches and slowdowns on while it lasts.
 * InitRunGame comes first, linking the items and the character to the runner; StartGame or
 * RestartGame then plays the background and starts the wait that leads to EndGame. AddScore only
 * changes the character's face, and SetSlow only the background's speed.
 */
#include "game/runner/RunGame.h"

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGameCharacter.h"
#include "game/runner/RunGameItem.h"
#include "game/runner/UIRunGame.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
constexpr float kSlowSpeed = 0.5f;
constexpr float kSlowTime = 2;
}  // namespace

void RunGame::Reflect(Fields<RunGame>& f) {
    f("BG", &RunGame::BG);
    f("character", &RunGame::character);
    f("characterCollider", &RunGame::characterCollider);
    f("input", &RunGame::input);
    f("ui", &RunGame::ui);
    f.Method("InitRunGame", &RunGame::InitRunGame);
    f.Method("StartGame", &RunGame::StartGame);
    f.Method("RestartGame", &RunGame::RestartGame);
    f.Method("SetSlow", &RunGame::SetSlow);
}

void RunGame::Awake() {
    if (characterCollider) characterCollider->layer = Settings::LayerIndex("Trigger");
}

void RunGame::InitRunGame() {
    // The true takes in inactive children as well, so items hidden at this moment are linked too.
    for (RunGameItem* item : gameObject()->GetComponentsInChildren<RunGameItem>(true))
        item->SetInfo(this, characterCollider.get());
    if (character) character->InitCharacter(this, input.get());
    if (ui) ui->gameObject()->SetActive(false);
}

void RunGame::StartGame() {
    if (character) character->gameObject()->SetActive(true);
    PlayRun();
}

void RunGame::RestartGame() { PlayRun(); }

void RunGame::PlayRun() {
    auto* anim = BG ? BG->GetComponent<Animation>() : nullptr;
    if (anim) anim->Play();
    // The clip's stored length, not its current speed: slowdowns leave the background behind but do not
    // lengthen the run.
    const float length = anim && anim->clip ? anim->clip->length : 0;
    // An 8 s clip ends the run after 8 s; one full slowdown, 2 s at half speed, leaves the
    // background at 7 s by then. Without an Animation or a clip the wait is 0.
    StartTask(ShowWait(length, [this] { EndGame(); }));
}

void RunGame::EndGame() {
    Debug::Log("Game End");
    InvokeClear();
}

void RunGame::AddScore(int score) {
    if (!character) return;
    // Folds the score into the two types SetFace acts on: 1 and 5 give 1, 0 and -3 give -1.
    character->SetFace(score >= 1 ? 1 : -1);
}

void RunGame::SetSlow() {
    if (slow) return;
    // Set even when there is no animation state to slow, so the guard above holds for the whole
    // wait. A second hit after 1.5 s changes nothing, and the slowdown still ends at 2 s.
    slow = true;
    if (AnimationState* state = BGState()) state->speed = kSlowSpeed;
    StartTask(ShowWait(kSlowTime, [this] { EndSlow(); }));
}

void RunGame::EndSlow() {
    if (AnimationState* state = BGState()) state->speed = 1;
    slow = false;
}

AnimationState* RunGame::BGState() const {
    auto* anim = BG ? BG->GetComponent<Animation>() : nullptr;
    return anim && anim->clip ? anim->GetState(anim->clip->name) : nullptr;
}

FrameTask RunGame::ShowWait(float time, Callback callback) {
    return GameSetting::ShowWait(time, std::move(callback));
}

}  // namespace game
