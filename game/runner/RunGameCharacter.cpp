/*
 * Steers the runner's character and shows its reactions. Touches arrive through the callbacks set
 * by InitCharacter, and controllType decides whether a down makes it jump or a drag moves it up
 * and down. Awake prepares what later calls rely on: the screen limits for drags and the effect
 * copies for good faces. Jumps and faces end through timed waits started as tasks on this
 * component.
 */
#include "game/runner/RunGameCharacter.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/system/Screen.h"
#include "engine/system/Settings.h"
#include "game/deco/DecoItems.h"
#include "game/input/TouchInput.h"
#include "game/runner/RunGameEffectList.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
constexpr float kFaceTime = 1;

// The waits in SetFace call this a second later, when the object may no longer be there, hence the
// test.
void SetShown(const Ref<GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

void RunGameCharacter::Reflect(Fields<RunGameCharacter>& f) {
    f("Pomi", &RunGameCharacter::Pomi);
    f("controllType", &RunGameCharacter::controllType);
    f("faceGood", &RunGameCharacter::faceGood);
    f("faceBad", &RunGameCharacter::faceBad);
    f("goodEffect", &RunGameCharacter::goodEffect);
    f.Method("Jump", &RunGameCharacter::Jump);
    f.Method("SetFace", &RunGameCharacter::SetFace);
}

void RunGameCharacter::Awake() {
    // The character wears what the child chose in the decoration room; here it is only worn, never
    // handled, so the taps that steer the character go through it.
    for (DecoItems* items : gameObject()->GetComponentsInChildren<DecoItems>(true)) {
        items->LoadData();
        DecoItems::TakeNoTouches(items->gameObject());
    }
    const Camera* camera = GameSetting::IsInstance() ? GameSetting::instance()->GetCamera() : nullptr;
    // The world corners of the screen, measured once; OnDrag takes its lower and upper limits from
    // their y.
    bottomLeft = Camera::ScreenToWorld(camera, {0, 0, 0});
    topRight = Camera::ScreenToWorld(
        camera, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), 0});
    MakeEffectCopies(goodEffect.get(), effectList);
}

void RunGameCharacter::Start() {
    if (Pomi) Pomi->layer = Settings::LayerIndex("Trigger");
}

void RunGameCharacter::InitCharacter(RunGame* runGame, TouchInput* input) {
    // Stored before the input is checked, so a character without a touch area still leads the car
    // to the run.
    game = runGame;
    if (!input) return;
    // The input may outlive the character: its callbacks hold the character by reference.
    Ref<RunGameCharacter> self(this);
    input->SetCallback(
        [self](Vector3 pos) {
            if (self) self->OnDown(pos);
        },
        [self](Vector3 move) {
            if (self) self->OnDrag(move);
        },
        [self](Vector3 pos) {
            if (self) self->OnUp(pos);
        });
}

void RunGameCharacter::OnDown(Vector3) {
    if (controllType == RunGameCharacterControllType::jump) Jump();
}

void RunGameCharacter::OnDrag(Vector3 move) {
    if (controllType != RunGameCharacterControllType::dragUpDown) return;
    Vector3 pos = transform()->position();
    // Only y follows the finger. With limits of -5 and 5, a character at 4.8 dragged by 0.5 would
    // reach 5.3 and is held at 5.
    pos.y += move.y;
    if (pos.y < bottomLeft.y)
        pos.y = bottomLeft.y;
    else if (pos.y > topRight.y)
        pos.y = topRight.y;
    transform()->SetPosition(pos);
}

void RunGameCharacter::OnUp(Vector3) {}

void RunGameCharacter::Jump() {
    if (isJump) return;
    isJump = true;
    auto* anim = GetComponent<Animation>();
    float length = 0;
    if (anim) {
        anim->Play();
        // The length comes from the kJumpClip state; without an Animation or that state it stays
        // 0, and the jump is blocked only for a wait of 0.
        if (AnimationState* state = anim->GetState(kJumpClip)) length = state->length();
    }
    // Until this wait ends isJump turns further presses away, so a jump is not restarted midway.
    StartTask(ShowWait(length, [this] { isJump = false; }));
}

void RunGameCharacter::SetFace(int type) {
    // Both faces are needed: with either one unset, a good catch plays no effect either.
    if (!faceGood || !faceBad) return;
    // Types other than -1 and 1 change nothing.
    if (type == -1) {
        faceGood->SetActive(false);
        faceBad->SetActive(true);
        // Hides only the bad face, so a good one shown in the meantime is not touched by this
        // wait.
        StartTask(ShowWait(kFaceTime, [this] { SetShown(faceBad, false); }));
    } else if (type == 1) {
        faceGood->SetActive(true);
        faceBad->SetActive(false);
        StartTask(ShowWait(kFaceTime, [this] { SetShown(faceGood, false); }));
        // With no copy left in the list, the face still shows but no effect plays.
        if (effectList.empty() || !goodEffect) return;
        const Vector3 at = goodEffect->transform()->position();
        // The effect appears at goodEffect's x and y, with z 5 less than the character's: 0 gives
        // -5. The copy used goes to the back of the list after kRunGameEffectBusyTime, so it is
        // not offered again while busy; an empty result schedules nothing.
        if (Ref<GameObject> copy = PlayFrontEffect(effectList, {at.x, at.y, transform()->position().z - 5}))
            StartTask(
                GameSetting::ShowWait(kRunGameEffectBusyTime, [this, copy] { effectList.push_back(copy); }));
    }
}

FrameTask RunGameCharacter::ShowWait(float time, Callback callback) {
    return GameSetting::ShowWait(time, std::move(callback));
}

}  // namespace game
