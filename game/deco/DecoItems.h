#pragma once
// A decoration container: a catalogue of items in categories and the items placed from it. An item of a
// category with anchors replaces what hangs there (and what shares its places); an item of a free
// category is dropped near its template and can be dragged, brought to the front and thrown away. The
// placed items are saved under the container's name and shown again wherever a container of that name
// is loaded.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "game/data/UserDecoInfo.h"
#include "game/deco/DecoItemInfo.h"
#include "game/deco/UserDecoItemInfoEdit.h"
#include "game/foundation/Callback.h"

namespace game {

class TouchToMove;

class DecoItems : public engine::Behaviour {
  public:
    /// The save key of the placed items and the price-table key.
    std::string decoName;
    /// The catalogue as authored.
    std::vector<DecoItemInfo> decoItemList;
    /// The catalogue sorted by sortOrder; a category number is a position in it.
    std::vector<DecoItemInfo> decoItemList2;
    /// The placed items, back to front.
    std::vector<UserDecoItemInfoEdit> decoList;
    /// Called while a placed free item is dragged.
    Callback1<TouchToMove*> OnDragItem;
    /// Called when a placed free item is released.
    Callback1<TouchToMove*> OnTouchUpItem;
    /// The catalogue has been prepared.
    bool initItem = false;

    /// The sorted catalogue.
    const std::vector<DecoItemInfo>& GetList() const { return decoItemList2; }

    /// Prepares the catalogue once and places the saved items, or the defaults without a saved layout.
    void LoadData();
    /// Writes the placed items, back to front, to the user data.
    void SaveData();
    /// Places item `itemIndex` of `category`; its main part, or nullptr for an invalid one. `channel`
    /// receives the category's channel (0 when invalid).
    engine::GameObject* CreateItem(int category, int itemIndex, int& channel);
    engine::GameObject* CreateItem(int category, int itemIndex);
    /// Places a saved item at its saved position (its rotation stays the template's).
    void SetDecoItem(const UserDecoItemInfo& decoInfo);
    /// Removes the placed item whose main part is `item`; no default takes its place.
    void RemoveDecoItem(engine::GameObject* item);
    /// Removes what hangs at `pos` or shares a bit with `channel`; the places to refill with defaults.
    int RemoveAttachItem(engine::GameObject* pos, int channel);
    /// Item 0 of every default category, in sorted order.
    void SetDefault();
    /// Item 0 of the first category whose channel is exactly `channel`.
    void SetDefault(int channel);
    /// Moves the placed item whose main part is `deco` to the end of the save order.
    void UpdateOrder(engine::GameObject* deco);
    void SetTouchCallback(Callback1<TouchToMove*> OnDrag, Callback1<TouchToMove*> OnTouchUp);
    /// Sorts the catalogue and collects the templates and icons.
    void InitItemInfo();
    static int SortItem(const DecoItemInfo& a, const DecoItemInfo& b);

    /// The resource path of an item icon: the configured icon folder, "/" and the sprite's name.
    static std::string IconPath(const std::string& spriteName);
    /// The source of the free items' drop offsets; tests seed it.
    static std::mt19937& random();
    /// Makes a shown decoration a picture: no picture under `root` takes touches and no collider meets
    /// anything.
    static void TakeNoTouches(engine::GameObject* root);

    static void Reflect(engine::Fields<DecoItems>& f);

  protected:
    void Awake() override;

  private:
    void RemoveEntry(std::size_t index);
};

}  // namespace game
