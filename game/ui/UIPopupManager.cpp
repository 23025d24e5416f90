/*
 * Keeps the open popups as a stack, newest last, over one shared backdrop. OpenPopup pushes a
 * popup and brings it and the backdrop to the front; ClosePopup takes the top one off, then hides
 * the backdrop or moves it under those left.
 */
#include "game/ui/UIPopupManager.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIPopupDailyReward.h"

namespace game {
using namespace engine;

void UIPopupManager::Reflect(Fields<UIPopupManager>& f) {
    f("PopupBG", &UIPopupManager::PopupBG);
    f("popDailyReward", &UIPopupManager::popDailyReward);
    f.Method("Open_PopupDailyReward", &UIPopupManager::Open_PopupDailyReward);
}

void UIPopupManager::Awake() {
    if (PopupBG) PopupBG->SetActive(false);
    if (popDailyReward) popDailyReward->gameObject()->SetActive(false);
}

void UIPopupManager::OpenPopup(GameObject* popup) {
    if (!popup) return;
    if (PopupBG) PopupBG->SetActive(true);
    popup->SetActive(true);
    Vector3 position = popup->transform()->localPosition();
    // Uses the size before the push: the first popup gets depth 0, the second kDepthStep, the
    // third twice that.
    position.z = kDepthStep * static_cast<float>(currentPopup.size());
    popup->transform()->SetLocalPosition(position);
    currentPopup.emplace_back(popup);
    // Each call makes its object the last sibling, so the backdrop must go first to end up behind
    // the popup.
    if (PopupBG) PopupBG->transform()->SetAsLastSibling();
    popup->transform()->SetAsLastSibling();
}

bool UIPopupManager::ClosePopup(bool /*backButton*/) {
    bool closed = false;
    if (!currentPopup.empty()) {
        Ref<GameObject> top = currentPopup.back();
        // An entry whose object is gone is still popped and counts as closed.
        if (top) {
            if (auto* popup = top->GetComponent<UIPopup>()) popup->ClosePopup();
            top->SetActive(false);
        }
        currentPopup.pop_back();
        closed = true;
    }
    if (!PopupBG) return closed;
    if (currentPopup.empty()) {
        PopupBG->SetActive(false);
    } else if (currentPopup.front()) {
        // Right below the oldest open popup, in the order that results.
        Transform* bg = PopupBG->transform();
        const int oldest = currentPopup.front()->transform()->GetSiblingIndex();
        // Taking the backdrop out shifts later siblings down by one. With the backdrop at 5 and
        // the popup at 3, index 3 fits; with the backdrop at 1, the popup drops to 2, so the index
        // is 3 - 1.
        bg->SetSiblingIndex(bg->GetSiblingIndex() > oldest ? oldest : oldest - 1);
    }
    return closed;
}

bool UIPopupManager::CheckClosePopup() {
    if (currentPopup.empty()) return false;
    ClosePopup(false);
    return true;
}

void UIPopupManager::Open_PopupDailyReward() {
    if (!popDailyReward) return;
    OpenPopup(popDailyReward->gameObject());
    // Filled once the popup is active, because SetInfo starts the animation and the wait of
    // today's entry.
    popDailyReward->SetInfo();
}

}  // namespace game
