/*
 * Moves a scroll view by arrow presses and keeps the arrows in step with its position. A press
 * replaces the running glide with a new task that closes in on a clamped target. Update works
 * alongside it each frame, snapping to the ends and switching the arrows, so dragging by hand is
 * covered too. The position is handed to the game manager on disable and taken back in Start.
 */
#include "game/ui/UILobby.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "game/app/GameManager.h"
#include "game/foundation/TimeManager.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

namespace {
// The scroll view reads a position back within float rounding of what was set.
constexpr float kSame = 1e-5f;

void Show(const Ref<GameObject>& go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

void UILobby::Reflect(Fields<UILobby>& f) {
    f("scroll", &UILobby::scroll);
    f("buttonLeft", &UILobby::buttonLeft);
    f("buttonRight", &UILobby::buttonRight);
    f.Method("OnLeft", &UILobby::OnLeft);
    f.Method("OnRight", &UILobby::OnRight);
}

void UILobby::Start() {
    if (GameManager::IsInstance()) SetPosition(GameManager::instance()->lastBGScrollPos);
}

void UILobby::OnDisable() {
    if (GameManager::IsInstance() && scroll) GameManager::instance()->lastBGScrollPos = Position();
}

void UILobby::Update() {
    if (!scroll) return;
    // A glide leaving an end gets past this snap because its first step is 0.3 * 0.2 = 0.06, more
    // than kSnap. Smaller steps would be pulled back here.
    if (Position() < kSnap) {
        SetPosition(0);
        Show(buttonLeft, false);
    } else {
        Show(buttonLeft, true);
    }
    if (Position() > 1 - kSnap) {
        SetPosition(1);
        Show(buttonRight, false);
    } else {
        Show(buttonRight, true);
    }
}

void UILobby::OnLeft() { StartScroll(-1); }

void UILobby::OnRight() { StartScroll(1); }

void UILobby::StartScroll(int dir) {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    // Two glides at once would pull the position towards different targets.
    if (scrollCo) StopTask(scrollCo);
    scrollCo = StartTask(ScrollBG(dir));
}

FrameTask UILobby::ScrollBG(int dir) {
    float elapsed = 0;
    // Clamped to the range: from 0.8 a step right would give 1.1 and becomes 1.
    const float target = std::clamp(Position() + kStep * static_cast<float>(dir), 0.f, 1.f);
    if (std::abs(target - Position()) < kSame) {
        HideArrowAtEnd(dir);
        scrollCo = {};
        co_return;
    }
    TimeManager* clock = TimeManager::instance();
    float noted = clock->scaledGameTime;
    while (true) {
        co_await Seconds{0.016666f};
        // Time is summed from the clock's differences, not from the nominal wait, so a late frame
        // counts in full.
        elapsed += clock->scaledGameTime - noted;
        noted = clock->scaledGameTime;
        // From 0.2 towards 0.5 the steps give 0.26, then 0.308: quick at first, then slower.
        SetPosition(Position() + (target - Position()) * kGlide);
        if (elapsed > kGlideTime) {
            // The shrinking steps never quite arrive, so the rest is covered here.
            SetPosition(target);
            HideArrowAtEnd(dir);
            scrollCo = {};
            co_return;
        }
    }
}

void UILobby::HideArrowAtEnd(int dir) {
    if (dir < 0 && Position() <= kSame) Show(buttonLeft, false);
    if (dir > 0 && Position() >= 1 - kSame) Show(buttonRight, false);
}

float UILobby::Position() const { return scroll ? scroll->horizontalNormalizedPosition() : 0; }

void UILobby::SetPosition(float position) {
    if (scroll) scroll->SetHorizontalNormalizedPosition(position);
}

}  // namespace game
