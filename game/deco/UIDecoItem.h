#pragma once
// One item button of the decoration catalogue: places its item when it may be used, otherwise offers it
// for gold or for a watched cartoon.
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TableDecoPriceInfo.h"

namespace game {

class UIDecoList;

class UIDecoItem : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    /// The buy-with-gold button.
    engine::Ref<engine::GameObject> buyGold;
    /// The price on it.
    engine::Ref<engine::Text> goldPrice;
    /// The watch-a-cartoon button.
    engine::Ref<engine::GameObject> buyAds;
    engine::Ref<UIDecoList> listBase;
    int category = 0;
    int index = 0;
    /// The item may be placed.
    bool useEnable = true;
    /// The item's price record, if it has one.
    std::optional<TableDecoPriceInfo> decoPriceInfo;
    /// A cartoon request waits for its first answer.
    bool request = false;

    void SetInfo(UIDecoList* parent, int categoryIndex, int itemIndex,
                 std::shared_ptr<engine::Sprite> sprite);
    /// The item button.
    void OnSelect();
    /// The gold button.
    void OnBuyItemGold();
    /// The cartoon button.
    void OnBuyItemShowAds();
    /// Records the purchase and makes the item usable.
    void BuyComplete();

    static void Reflect(engine::Fields<UIDecoItem>& f);

  private:
    /// Hides the buy buttons; the child taps the item to place it.
    void Unlock();
};

}  // namespace game
