/*
 * Maps a category's authored settings to named fields; image is left out because DecoItems fills
 * it at run time.
 */
#include "game/deco/DecoItemInfo.h"

#include "engine/data/Fields.h"

namespace game {

void DecoItemInfo::Reflect(engine::Fields<DecoItemInfo>& f) {
    f("categoryImage", &DecoItemInfo::categoryImage);
    f("sortOrder", &DecoItemInfo::sortOrder);
    f("channel", &DecoItemInfo::channel);
    f("isDefault", &DecoItemInfo::isDefault);
    f("itemList", &DecoItemInfo::itemList);
}

}  // namespace game
