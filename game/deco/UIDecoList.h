#pragma once
// The decoration catalogue panel: a column of category buttons and a list of the chosen category's items,
// both gliding up into view when the panel shows; and the next button.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/ScrollRect.h"
#include "game/deco/DecoItemInfo.h"

namespace game {

class DecoGame;
class DecoItems;

class UIDecoList : public engine::Behaviour {
  public:
    /// The lists glide this long after the panel shows, in seconds of game time.
    static constexpr float kGlideTime = 3.0f;
    /// The share of the remaining way covered each glide frame.
    static constexpr float kGlide = 0.05f;
    /// Gap between buttons in a list, in UI units.
    static constexpr float kGap = 8;

    engine::Ref<engine::ScrollRect> scrollCategory;
    engine::Ref<engine::ScrollRect> scrollDecos;
    engine::Ref<engine::GameObject> contentsCategory;
    engine::Ref<engine::GameObject> contentsDecos;
    /// Template of a category button (with a UIDecoCategory).
    engine::Ref<engine::GameObject> itemCategory;
    /// Template of an item button (with a UIDecoItem).
    engine::Ref<engine::GameObject> ItemDecos;
    engine::Ref<DecoGame> game;
    /// The container's sorted categories.
    std::vector<DecoItemInfo> itemList;
    /// The category shown in the item list.
    int selectCategory = 0;
    /// The next button has been used.
    bool finish = false;
    engine::TaskHandle scrollCategoryCo;
    engine::TaskHandle scrollDecoCo;

    std::string GetDecoName() const;

    void SetDecoGame(DecoGame* decoGame, DecoItems* info);
    /// The category buttons (none for a single category), then category 0.
    void InitList();
    void SelectCategory(int index, bool init);
    /// An item button was pressed: places the item.
    void OnDecoItem(int index);
    /// The next button: saves and finishes once.
    void OnNext();
    void StopScrollCategory(engine::Vector3 pos);
    void StopScrollDeco(engine::Vector3 pos);
    /// The glide that shows a list scrolling up to its top.
    engine::FrameTask ScrollItems(engine::Ref<engine::ScrollRect> scroll);

    static void Reflect(engine::Fields<UIDecoList>& f);

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void StopGlide(engine::TaskHandle& handle, const engine::Ref<engine::ScrollRect>& scroll);
};

}  // namespace game
