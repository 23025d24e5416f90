/*
 * Turns a press of the video button into at most one pending ad request. `request` is the latch:
 * OnShowVideo sets it and either answer clears it, so the button works again afterwards. Of the
 * results, 1 alone opens the reward page.
 */
#include "game/ui/UILobbyVideoAds.h"

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "game/services/AdManager.h"
#include "game/ui/UIGlobal.h"

namespace game {
using namespace engine;

void UILobbyVideoAds::Reflect(Fields<UILobbyVideoAds>& f) {
    f("rewardPage", &UILobbyVideoAds::rewardPage);
    f.Method("OnShowVideo", &UILobbyVideoAds::OnShowVideo);
}

void UILobbyVideoAds::Awake() {
    if (rewardPage) rewardPage->gameObject()->SetActive(false);
}

void UILobbyVideoAds::OnShowVideo() {
    if (request) return;
    request = true;
    // The callbacks hold a Ref and test it before touching a member, so an answer that comes after
    // this object is gone does nothing.
    Ref<UILobbyVideoAds> self(this);
    AdManager::instance()->ShowRewardVideo(
        [self](int adsResult) {
            if (!self) return;
            self->request = false;
            if (adsResult == 1 && self->rewardPage) self->rewardPage->ShowPage();
        },
        [self](int ready) {
            if (!self) return;
            self->request = false;
            if (ready == 0 && UIGlobal::IsInstance()) UIGlobal::instance()->ShowAdsNotReady();
        });
}

}  // namespace game
