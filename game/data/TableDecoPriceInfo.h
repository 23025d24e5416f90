#pragma once
// One row of the decoration price table.
#include <string>

#include "game/data/PriceType.h"

namespace game {

struct TableDecoPriceInfo {
    /// The decoration scene the item belongs to.
    std::string decoName;
    /// Item category within that scene.
    int category = 0;
    /// Item within the category.
    int index = 0;
    /// How the item is obtained.
    PriceType priceType = PriceType::free;
    /// Gold price, meaningful for PriceType::gold.
    int price = 0;
};

}  // namespace game
