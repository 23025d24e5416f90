#pragma once
// One category of a decoration catalogue: its button picture, its place in the catalogue, the places its
// items occupy and its slots.
#include <memory>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/render/Sprite.h"
#include "game/deco/DecoitemInfoSlot.h"

namespace game {

struct DecoItemInfo {
    /// The category's button picture in the catalogue.
    std::shared_ptr<engine::Sprite> categoryImage;
    /// Position of the category in the catalogue, ascending.
    int sortOrder = 0;
    /// Bit mask of the places an item of this category occupies.
    int channel = 0;
    /// One icon per item; filled when the container is prepared.
    std::vector<std::shared_ptr<engine::Sprite>> image;
    /// Item 0 is placed when the container has no saved items.
    bool isDefault = true;
    /// The category's slots; every item has one part in each.
    std::vector<DecoitemInfoSlot> itemList;

    static void Reflect(engine::Fields<DecoItemInfo>& f);
};

}  // namespace game
