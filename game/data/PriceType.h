#pragma once
// How a decoration item is obtained; the price table gives its number.

namespace game {

enum class PriceType : int {
    free = 0,
    gold = 1,     // bought with gold
    showAds = 2,  // unlocked by watching a rewarded video
};

}  // namespace game
