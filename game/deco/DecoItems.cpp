/*
 * Places, removes and saves the decorations of one container. InitItemInfo has to run first: it
 * sorts a working copy of the categories and collects each slot's children as templates.
 * CreateItem copies one template per slot and records them as one entry of decoList, whose first
 * part stands for the whole item when saving, removing and reordering. Placing an anchored item
 * clears what competes for its place and may put defaults in places left bare. SaveData writes the
 * entries in list order, and LoadData places them again in that order.
 */
#include "game/deco/DecoItems.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Resources.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "game/app/GameConfig.h"
#include "game/data/UserDataManager.h"
#include "game/deco/ItemScale.h"
#include "game/deco/TouchToMove.h"
#include "game/deco/UITouchLayerChange.h"

namespace game {
using namespace engine;

namespace {
constexpr float kFreeOffset = 30;  // a free item lands this far from its template at most, in UI units
constexpr int kChannelBits = 12;

// Placed parts go away at the end of the frame (one may be the item the finger holds), hidden at once.
void Remove(GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    Object::Destroy(go);
}

// Rect transforms are moved through their anchored position, others through the local position
// with z unchanged.
void AddAnchored(Transform* t, Vector2 offset) {
    if (auto* rect = dynamic_cast<RectTransform*>(t))
        rect->anchoredPosition = rect->anchoredPosition + offset;
    else
        t->SetLocalPosition(t->localPosition() + Vector3{offset.x, offset.y, 0});
}

void SetAnchored(Transform* t, Vector2 at) {
    if (auto* rect = dynamic_cast<RectTransform*>(t))
        rect->anchoredPosition = at;
    else
        t->SetLocalPosition({at.x, at.y, t->localPosition().z});
}
}  // namespace

void DecoItems::Reflect(Fields<DecoItems>& f) {
    f("decoName", &DecoItems::decoName);
    f("decoItemList", &DecoItems::decoItemList);
}

std::mt19937& DecoItems::random() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

std::string DecoItems::IconPath(const std::string& spriteName) {
    const std::string folder =
        GameConfig::IsInstance() ? GameConfig::instance()->DecoIconPath : Settings::DecoIconPath();
    return folder + "/" + spriteName;
}

void DecoItems::TakeNoTouches(GameObject* root) {
    if (!root) return;
    for (Image* image : root->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
    for (Collider2D* collider : root->GetComponentsInChildren<Collider2D>(true)) collider->SetEnabled(false);
}

void DecoItems::Awake() { InitItemInfo(); }

int DecoItems::SortItem(const DecoItemInfo& a, const DecoItemInfo& b) {
    if (a.sortOrder < b.sortOrder) return -1;
    if (a.sortOrder > b.sortOrder) return 1;
    return 0;
}

// Runs once, from Awake or from LoadData, whichever comes first, so the container can be loaded
// before it has woken.
void DecoItems::InitItemInfo() {
    if (initItem) return;
    initItem = true;
    decoItemList2 = decoItemList;
    // From here on a category number means a position in this sorted list, and that number is what
    // layouts store: changing a sortOrder changes which category an old layout refers to. Equal
    // orders keep their authored sequence.
    std::ranges::stable_sort(decoItemList2,
                             [](const DecoItemInfo& a, const DecoItemInfo& b) { return SortItem(a, b) < 0; });
    for (DecoItemInfo& category : decoItemList2) {
        for (std::size_t i = 0; i < category.itemList.size(); ++i) {
            DecoitemInfoSlot& slot = category.itemList[i];
            slot.decoList.clear();
            if (!slot.itemBase) continue;
            GameObject* base = slot.itemBase.get();
            // The first slot's children set how many items the category has, and CreateItem checks
            // its range against this size. An item without a picture keeps a null icon but can
            // still be placed.
            if (i == 0) category.image.assign(static_cast<std::size_t>(base->childCount()), nullptr);
            for (int k = 0; k < base->childCount(); ++k) {
                GameObject* child = base->GetChild(k);
                child->SetActive(false);
                slot.decoList.emplace_back(child);
                if (i == 0 && child->childCount() > 0) {
                    auto* picture = child->GetChild(0)->GetComponent<Image>();
                    if (picture && picture->sprite)
                        category.image[static_cast<std::size_t>(k)] =
                            Resources::Load<Sprite>(IconPath(picture->sprite->name));
                }
                // Slots without an anchor hold free items. The template gets the component, so
                // every copy made from it can be dragged.
                if (!slot.pos && !child->GetComponent<TouchToMove>()) child->AddComponent<TouchToMove>();
            }
        }
    }
}

void DecoItems::LoadData() {
    InitItemInfo();
    const UserDecoInfo* saved =
        UserDataManager::IsInstance() ? UserDataManager::instance()->GetDecoInfo(decoName) : nullptr;
    // Defaults are for a container that was never saved; a saved layout with an empty list stays
    // empty.
    if (!saved) {
        SetDefault();
        return;
    }
    // A copy: placing an item must not read the user data while it may change.
    const std::vector<UserDecoItemInfo> items = saved->itemList;
    for (const UserDecoItemInfo& info : items) SetDecoItem(info);
}

void DecoItems::SaveData() {
    if (!UserDataManager::IsInstance()) return;
    for (UserDecoItemInfoEdit& entry : decoList) {
        // Only the first part's placement is stored. An entry whose first part is gone keeps the
        // info it had and is still saved.
        GameObject* main = entry.deco.empty() ? nullptr : entry.deco[0].item.get();
        if (!main) continue;
        entry.info.pos = main->transform()->localPosition();
        entry.info.rot = main->transform()->localEulerAngles();
    }
    UserDataManager::instance()->AddDecoInfo(decoName, decoList);
}

GameObject* DecoItems::CreateItem(int category, int itemIndex) {
    int channel = 0;
    return CreateItem(category, itemIndex, channel);
}

// Returns the first part placed, or nullptr when the numbers are out of range or no slot has a
// template for the item. `channel` is 0 when the numbers are refused.
GameObject* DecoItems::CreateItem(int category, int itemIndex, int& channel) {
    channel = 0;
    if (category < 0 || category >= static_cast<int>(decoItemList2.size())) return nullptr;
    const DecoItemInfo& info = decoItemList2[static_cast<std::size_t>(category)];
    if (itemIndex < 0 || itemIndex >= static_cast<int>(info.image.size())) return nullptr;
    channel = info.channel;
    int refill = 0;
    GameObject* mainPart = nullptr;
    std::size_t entryIndex = 0;
    for (std::size_t i = 0; i < info.itemList.size(); ++i) {
        const DecoitemInfoSlot& slot = info.itemList[i];
        // A later slot may have fewer templates than the first; it is skipped with a warning and
        // the item is placed from the others.
        const GameObject* source = itemIndex < static_cast<int>(slot.decoList.size())
                                       ? slot.decoList[static_cast<std::size_t>(itemIndex)].get()
                                       : nullptr;
        if (!source) {
            Debug::LogWarning("DecoItems " + decoName + ": slot " + std::to_string(i) + " of category " +
                              std::to_string(category) + " has no item " + std::to_string(itemIndex));
            continue;
        }
        GameObject* copy = Instantiate(source, transform());
        copy->SetActive(true);
        if (GameObject* anchor = slot.pos.get()) {
            for (int c = anchor->childCount() - 1; c >= 0; --c) Remove(anchor->GetChild(c));
            // Done at the first slot only, before the new entry joins decoList: any later, the new
            // item would share its own channel and be removed with the old ones.
            if (i == 0) refill = RemoveAttachItem(anchor, channel);
            copy->transform()->SetParent(anchor->transform(), false);
            SetAnchored(copy->transform(), {0, 0});
            if (auto* move = copy->GetComponent<TouchToMove>()) move->moveEnable = false;
        } else {
            // The copy starts where its template is on the screen.
            copy->transform()->SetPosition(source->transform()->position());
            GameObject* base = slot.itemBase.get();
            // A free item hangs beside the template group, not inside it, so the group's children
            // remain the templates alone.
            copy->transform()->SetParent(base && base->parent() ? base->parent()->transform() : transform(),
                                         true);
            std::uniform_real_distribution<float> offset(-kFreeOffset, kFreeOffset);
            const float x = offset(random());
            const float y = offset(random());
            AddAnchored(copy->transform(), {x, y});
            auto* layer = copy->GetComponent<UITouchLayerChange>();
            if (!layer) layer = copy->AddComponent<UITouchLayerChange>();
            layer->SetDecoItem(this);
        }
        // Comes after the parent change in both branches, so the copy ends with its template's
        // local scale whatever that change did to it.
        copy->transform()->SetLocalScale(source->transform()->localScale());
        if (auto* move = copy->GetComponent<TouchToMove>()) {
            move->SetCallback(nullptr, OnDragItem, OnTouchUpItem);
            // DecoGame passes a touched item to the trash box by its ItemScale, so an item without
            // one could not be thrown away.
            if (!copy->GetComponent<ItemScale>()) copy->AddComponent<ItemScale>();
        }
        DecoItemEdit edit{Ref<GameObject>(copy), slot.pos};
        // The first part found opens the entry and later parts join it. The index stays valid
        // because nothing in this loop removes entries once the new one is added.
        if (!mainPart) {
            mainPart = copy;
            UserDecoItemInfoEdit entry;
            entry.info.category = category;
            entry.info.itemIndex = itemIndex;
            entry.deco.push_back(edit);
            entry.channel = channel;
            decoList.push_back(std::move(entry));
            entryIndex = decoList.size() - 1;
        } else {
            decoList[entryIndex].deco.push_back(edit);
        }
    }
    // Each bare place gets its own default, one bit at a time. With refill 6, bit 2 calls
    // SetDefault(2) and leaves 4, then bit 4 calls SetDefault(4) and leaves 0, which ends the
    // loop.
    for (int b = 0; b < kChannelBits && refill > 0; ++b) {
        const int bit = 1 << b;
        if (refill & bit) {
            SetDefault(bit);
            refill &= ~bit;
        }
    }
    return mainPart;
}

void DecoItems::SetDecoItem(const UserDecoItemInfo& decoInfo) {
    GameObject* main = CreateItem(decoInfo.category, decoInfo.itemIndex);
    if (!main) {
        Debug::Log("DecoItems " + decoName + ": no item " + std::to_string(decoInfo.itemIndex) +
                   " of category " + std::to_string(decoInfo.category) + ", skipped");
        return;
    }
    // Replaces the anchor's zero position or the random offset that CreateItem gave the first
    // part.
    main->transform()->SetLocalPosition(decoInfo.pos);
}

// Removes the entries whose first part hangs at `pos` or that share a place with `channel`, and
// returns the places to refill, 0 for none.
int DecoItems::RemoveAttachItem(GameObject* pos, int channel) {
    int result = 0;
    for (std::size_t i = 0; i < decoList.size();) {
        const UserDecoItemInfoEdit& entry = decoList[i];
        const bool atAnchor =
            !entry.deco.empty() && entry.deco[0].targetPos && entry.deco[0].targetPos.get() == pos;
        const bool shares = (entry.channel & channel) != 0;
        if (!atAnchor && !shares) {
            ++i;
            continue;
        }
        // An item over several places leaves some bare when a smaller one replaces it: an entry
        // with channel 3 giving way to channel 1 returns 2.
        if (shares && entry.channel > channel) result = entry.channel - channel;
        // The next entry moves into this index, so i is not advanced.
        RemoveEntry(i);
    }
    return result;
}

// Matches first parts only; any other object, or null, changes nothing.
void DecoItems::RemoveDecoItem(GameObject* item) {
    for (std::size_t i = 0; i < decoList.size(); ++i)
        if (!decoList[i].deco.empty() && decoList[i].deco[0].item.get() == item && item) {
            RemoveEntry(i);
            return;
        }
}

void DecoItems::RemoveEntry(std::size_t index) {
    for (DecoItemEdit& part : decoList[index].deco) Remove(part.item.get());
    decoList.erase(decoList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Goes through the categories in sorted order, so an anchored default replaces an earlier one that
// shares its channel.
void DecoItems::SetDefault() {
    for (std::size_t c = 0; c < decoItemList2.size(); ++c)
        if (decoItemList2[c].isDefault) CreateItem(static_cast<int>(c), 0);
}

void DecoItems::SetDefault(int channel) {
    // The channel has to be equal, not just overlapping, and isDefault plays no part. Without such
    // a category the place stays empty.
    for (std::size_t c = 0; c < decoItemList2.size(); ++c)
        if (decoItemList2[c].channel == channel) {
            CreateItem(static_cast<int>(c), 0);
            return;
        }
}

// Moves the item's entry to the end, so it is saved last and placed last on loading: touching A in
// A, B, C gives B, C, A.
void DecoItems::UpdateOrder(GameObject* deco) {
    for (std::size_t i = 0; i < decoList.size(); ++i)
        if (deco && !decoList[i].deco.empty() && decoList[i].deco[0].item.get() == deco) {
            UserDecoItemInfoEdit entry = std::move(decoList[i]);
            decoList.erase(decoList.begin() + static_cast<std::ptrdiff_t>(i));
            decoList.push_back(std::move(entry));
            return;
        }
}

void DecoItems::SetTouchCallback(Callback1<TouchToMove*> OnDrag, Callback1<TouchToMove*> OnTouchUp) {
    OnDragItem = std::move(OnDrag);
    OnTouchUpItem = std::move(OnTouchUp);
}

}  // namespace game
