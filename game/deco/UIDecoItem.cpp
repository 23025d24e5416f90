/*
 * Decides whether a catalogue item may be placed and carries out its purchase. SetInfo looks up
 * the price and the purchase record and sets useEnable; while that is false, OnSelect places
 * nothing. A gold payment or a watched video records the item, and Unlock then lets the next press
 * through to the list's OnDecoItem. Container name, category and index together form the key of
 * both the price and the purchase, so renumbering the catalogue would attach them to other items.
 */
#include "game/deco/UIDecoItem.h"

#include <string>

#include "engine/data/Fields.h"
#include "game/data/TableManager.h"
#include "game/data/UserDataManager.h"
#include "game/deco/UIDecoList.h"
#include "game/services/AdManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIGoldThrow.h"

namespace game {
using namespace engine;

namespace {
void Show(const Ref<GameObject>& part, bool show) {
    if (part) part->SetActive(show);
}
void Click() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
}
}  // namespace

void UIDecoItem::Reflect(Fields<UIDecoItem>& f) {
    f("image", &UIDecoItem::image);
    f("buyGold", &UIDecoItem::buyGold);
    f("goldPrice", &UIDecoItem::goldPrice);
    f("buyAds", &UIDecoItem::buyAds);
    f.Method("OnSelect", &UIDecoItem::OnSelect);
    f.Method("OnBuyItemGold", &UIDecoItem::OnBuyItemGold);
    f.Method("OnBuyItemShowAds", &UIDecoItem::OnBuyItemShowAds);
}

void UIDecoItem::SetInfo(UIDecoList* parent, int categoryIndex, int itemIndex,
                         std::shared_ptr<Sprite> sprite) {
    listBase = parent;
    category = categoryIndex;
    index = itemIndex;
    if (image) image->sprite = std::move(sprite);
    // Starts from the unlocked state without a price, which the early returns below rely on; it
    // also clears what a former item left on the button.
    Show(buyGold, false);
    Show(buyAds, false);
    request = false;
    useEnable = true;
    decoPriceInfo.reset();

    const std::string decoName = parent ? parent->GetDecoName() : std::string();
    const TableDecoPriceInfo* price = TableManager::instance().GetDecoPriceInfo(decoName, category, index);
    // A record of type free is no price at all.
    if (!price || price->priceType == PriceType::free) return;
    decoPriceInfo = *price;
    // Without user data a priced item counts as not bought and stays locked.
    if (UserDataManager::IsInstance() &&
        UserDataManager::instance()->GetDecoBuyInfo(decoName, category, index))
        return;
    useEnable = false;
    if (price->priceType == PriceType::showAds) Show(buyAds, true);
    if (price->priceType == PriceType::gold) {
        Show(buyGold, true);
        if (goldPrice) goldPrice->text = std::to_string(price->price);
    }
}

void UIDecoItem::OnSelect() {
    Click();
    if (useEnable && listBase) listBase->OnDecoItem(index);
}

void UIDecoItem::OnBuyItemGold() {
    Click();
    // An item already unlocked is turned away here, so a second press cannot charge the gold
    // again.
    if (useEnable || !decoPriceInfo || !listBase || !UserDataManager::IsInstance()) return;
    // The gold and the purchase record go into the user data in one store.
    if (!UserDataManager::instance()->UseGold(decoPriceInfo->price, listBase->GetDecoName(),
                                              UserDecoSlotInfo{category, index}))
        return;
    // Reached only when UseGold succeeded, so the gold display is refreshed after the payment.
    if (UIGoldThrow::IsInstance()) UIGoldThrow::instance()->PlayGoldSound();
    if (UIGlobal::IsInstance()) UIGlobal::instance()->SetGoldInfo();
    Unlock();
}

void UIDecoItem::OnBuyItemShowAds() {
    Click();
    // One request at a time: a further press before the answer would start another video.
    if (request || useEnable) return;
    request = true;
    // The answer may come after this button is gone; the callbacks therefore test self before they
    // touch its fields.
    Ref<UIDecoItem> self(this);
    // A watched cartoon is recorded even if this button has been rebuilt in the meantime.
    const std::string decoName = listBase ? listBase->GetDecoName() : std::string();
    const UserDecoSlotInfo bought{category, index};
    AdManager::instance()->ShowRewardVideo(
        [self, decoName, bought](int result) {
            if (self) self->request = false;
            // Only result 1 counts as watched. Any other leaves the item locked, with request
            // already cleared so that the child can try again.
            if (result != 1) return;
            if (self) {
                self->BuyComplete();
            } else if (UserDataManager::IsInstance()) {
                UserDataManager::instance()->AddDecoBuyInfo(decoName, bought);
            }
        },
        [self](int ready) {
            if (self) self->request = false;
            if (ready == 0 && UIGlobal::IsInstance()) UIGlobal::instance()->ShowAdsNotReady();
        });
}

// Serves the video purchase only; the gold path calls Unlock directly because UseGold has already
// stored its record.
void UIDecoItem::BuyComplete() {
    if (UserDataManager::IsInstance() && listBase)
        UserDataManager::instance()->AddDecoBuyInfo(listBase->GetDecoName(),
                                                    UserDecoSlotInfo{category, index});
    Unlock();
}

void UIDecoItem::Unlock() {
    // The price record stays in place; from here on useEnable is what turns both buy handlers
    // away.
    Show(buyGold, false);
    Show(buyAds, false);
    useEnable = true;
}

}  // namespace game
