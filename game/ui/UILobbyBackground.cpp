/*
 * Slides the lobby background itself by its anchored position, within limits worked out once in
 * Start. An arrow press stops the running glide and starts a new one, which approaches a clamped
 * target until its time is up. Start must run before the first press for the limits to fit the
 * screen.
 */
#include "game/ui/UILobbyBackground.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "game/app/GameSelect.h"
#include "game/foundation/TimeManager.h"
#include "game/ui/UIManager.h"

namespace game {
using namespace engine;

void UILobbyBackground::Reflect(Fields<UILobbyBackground>& f) {
    f("decoItems", &UILobbyBackground::decoItems);
    f("decoItems2", &UILobbyBackground::decoItems2);
    f.Method("OnLeft", &UILobbyBackground::OnLeft);
    f.Method("OnRight", &UILobbyBackground::OnRight);
}

void UILobbyBackground::Awake() { ShowDecoPreviews({decoItems, decoItems2}); }

void UILobbyBackground::Start() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    auto* screen =
        UIManager::IsInstance() ? dynamic_cast<RectTransform*>(UIManager::instance()->transform()) : nullptr;
    if (!rect || !screen) return;
    const float W = screen->rect().width;
    const float p = rect->anchoredPosition.x;
    const float w = rect->rect().width;
    // The limits keep the picture's edges from coming inside the screen. With a screen 1000 wide
    // and a picture 1600 wide at position 0, they are -300 and 300.
    minX = W * 0.5f + (p - w * 0.5f);
    maxX = p + w * 0.5f - W * 0.5f;
}

// The sign is reversed because the picture moves, not the view: shifting it right uncovers its
// left part.
void UILobbyBackground::OnLeft() { StartScroll(1); }

void UILobbyBackground::OnRight() { StartScroll(-1); }

void UILobbyBackground::StartScroll(int dir) {
    if (scrollCo) StopTask(scrollCo);
    scrollCo = StartTask(ScrollBG(dir));
}

FrameTask UILobbyBackground::ScrollBG(int dir) {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) co_return;
    float elapsed = 0;
    Vector2 target = rect->anchoredPosition + Vector2{kStep * static_cast<float>(dir), 0};
    // Near an edge the step is shortened to end on the limit.
    if (target.x <= minX) target.x = minX;
    if (maxX <= target.x) target.x = maxX;
    TimeManager* clock = TimeManager::instance();
    float noted = clock->scaledGameTime;
    while (true) {
        co_await Seconds{0.016666f};
        elapsed += clock->scaledGameTime - noted;
        noted = clock->scaledGameTime;
        // Covers a fixed share of the remaining way, so the movement slows down as it nears the
        // target.
        rect->anchoredPosition = rect->anchoredPosition + (target - rect->anchoredPosition) * kGlide;
        if (elapsed > kGlideTime) {
            scrollCo = {};
            co_return;
        }
    }
}

}  // namespace game
