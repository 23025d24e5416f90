/*
 * Turns a press of a category button into a call of the callback given to SetInfo, handing back
 * the index stored with it.
 */
#include "game/deco/UIDecoCategory.h"

#include "engine/data/Fields.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

void UIDecoCategory::Reflect(Fields<UIDecoCategory>& f) {
    f("image", &UIDecoCategory::image);
    f.Method("OnSelect", &UIDecoCategory::OnSelect);
}

void UIDecoCategory::SetInfo(int index, std::shared_ptr<Sprite> img, Callback2<int, bool> callback) {
    // Without an image the index and callback are still stored, so the button works without a
    // picture.
    if (image) image->sprite = std::move(img);
    categoryIndex = index;
    selectCallback = std::move(callback);
}

void UIDecoCategory::OnSelect() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (selectCallback) selectCallback(categoryIndex, false);
}

}  // namespace game
