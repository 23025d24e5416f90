#pragma once
// One category button of the decoration catalogue.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/foundation/Callback.h"

namespace game {

class UIDecoCategory : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    int categoryIndex = 0;
    /// Called with the category and false (not the first selection) when the button is pressed.
    Callback2<int, bool> selectCallback;

    void SetInfo(int index, std::shared_ptr<engine::Sprite> img, Callback2<int, bool> callback);
    /// The button.
    void OnSelect();

    static void Reflect(engine::Fields<UIDecoCategory>& f);
};

}  // namespace game
