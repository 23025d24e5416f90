/*
 * Drives the overlay's parts, most of them optional: a missing reference makes its call do
 * nothing. Timed work follows one pattern: show an object, start a task with a duration and a
 * callback, and let the callback hide it again. Gold amounts go through one number-change
 * component on the counter text, which is created on first demand. The sound button leaves the
 * stored state to the shared switch functions and then redraws itself from it.
 */
#include "game/ui/UIGlobal.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/app/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/AudioSwitch.h"
#include "game/ui/UINumericChange.h"

namespace game {
using namespace engine;

namespace {
// Plays `clip` on the cover's animation; its length in seconds, 0 when it cannot play.
float PlayClip(GameObject* cover, const char* clip) {
    auto* anim = cover ? cover->GetComponent<Animation>() : nullptr;
    // A missing cover, animation or clip gives length 0, so the caller's callback is still
    // scheduled and a scene change does not hang on the picture.
    if (!anim || !anim->Play(clip)) return 0;
    return anim->GetState(clip)->length();
}
}  // namespace

void UIGlobal::Reflect(Fields<UIGlobal>& f) {
    f("camera", &UIGlobal::camera);
    f("goldPart", &UIGlobal::goldPart);
    f("goldAmount", &UIGlobal::goldAmount);
    f("loading", &UIGlobal::loading);
    f("noticeAdsNotReady", &UIGlobal::noticeAdsNotReady);
    f("buttonAudio", &UIGlobal::buttonAudio);
    f("audioOn", &UIGlobal::audioOn);
    f("audioOff", &UIGlobal::audioOff);
    f.Method("ShowGold", &UIGlobal::ShowGold);
    f.Method("SetGoldInfo", &UIGlobal::SetGoldInfo);
    f.Method("AddGoldInfo", &UIGlobal::AddGoldInfo);
    f.Method("ShowAdsNotReady", &UIGlobal::ShowAdsNotReady);
    f.Method("ShowAudioButton", &UIGlobal::ShowAudioButton);
    f.Method("SetAudioState", &UIGlobal::SetAudioState);
    f.Method("OnAudioChange", &UIGlobal::OnAudioChange);
}

void UIGlobal::Awake() {
    // When Init turns this instance down, the rest of the setup is skipped.
    if (!Init()) return;
    if (noticeAdsNotReady) noticeAdsNotReady->SetActive(false);
}

void UIGlobal::Start() {
    if (loading) loading->SetActive(false);
    Counter();
}

UINumericChange* UIGlobal::Counter() {
    if (!goldAmount) return nullptr;
    // Made before the first frame; a count asked for earlier makes it then.
    auto* counter = goldAmount->GetComponent<UINumericChange>();
    // Looking the component up before adding it keeps a single one on the text, however often and
    // in whatever order Start and the gold calls come here.
    return counter ? counter : goldAmount->gameObject()->AddComponent<UINumericChange>();
}

void UIGlobal::ShowGold(bool show) {
    if (goldPart) goldPart->SetActive(show);
}

void UIGlobal::SetGoldInfo() {
    if (UserDataManager* data = UserDataManager::instance()) AddGoldInfo(data->GetGold());
}

void UIGlobal::AddGoldInfo(int amount) {
    if (auto* counter = Counter()) counter->SetNumber(amount);
}

Vector3 UIGlobal::GetGoldIconScreenPos() const {
    const Vector3 world = goldPart ? goldPart->transform()->position() : Vector3{};
    // Without a gold display the world origin is projected instead, so callers get a position in
    // either case.
    return Camera::WorldToScreen(camera.get(), world);
}

void UIGlobal::ShowLoading(bool show, Callback finish) {
    // This holds for fading in as well as out: `finish` is dropped, so a caller must not hang a
    // needed step on it while the overlay is inactive.
    if (!gameObject()->activeInHierarchy()) {
        if (loading) loading->SetActive(false);
        return;
    }
    const char* clip = kFadeOut;
    Callback done;
    if (show) {
        // Activated before PlayClip below starts the fade on it.
        if (loading) loading->SetActive(true);
        clip = kFadeIn;
        done = [finish] {
            if (finish) finish();
        };
    } else {
        // The cover is hidden only after the fade-out, and before `finish` runs, so `finish`
        // already finds the screen uncovered.
        done = [this, finish] {
            if (loading) loading->SetActive(false);
            if (finish) finish();
        };
    }
    StartTask(GameManager::ShowWait(PlayClip(loading.get(), clip), std::move(done)));
}

void UIGlobal::ShowAdsNotReady() {
    if (noticeAdsNotReady) noticeAdsNotReady->SetActive(true);
    StartTask(GameManager::ShowWait(kNoticeTime, [this] {
        // Tested again because the notice may have gone during the wait.
        if (noticeAdsNotReady) noticeAdsNotReady->SetActive(false);
    }));
}

void UIGlobal::ShowAudioButton(bool enable) {
    if (buttonAudio) buttonAudio->SetActive(enable);
}

void UIGlobal::SetAudioState() { ShowAudioState(audioOn.get(), audioOff.get()); }

void UIGlobal::OnAudioChange() {
    FlipAudioState();
    SetAudioState();
}

}  // namespace game
