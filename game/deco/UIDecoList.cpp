/*
 * Builds the catalogue's button columns from templates and passes the child's choices on to the
 * game. SetDecoGame copies the sorted catalogue and InitList fills the category column;
 * SelectCategory rebuilds the item column, whose buttons report back through OnDecoItem. Alongside
 * this, OnEnable starts one glide task per list, and its handle is kept so that a touch or a
 * choice can stop it. An empty handle means that no glide is running, a rule that both StopGlide
 * and the end of ScrollItems keep up.
 */
#include "game/deco/UIDecoList.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "game/deco/DecoGame.h"
#include "game/deco/DecoItems.h"
#include "game/deco/UIDecoCategory.h"
#include "game/deco/UIDecoItem.h"
#include "game/foundation/TimeManager.h"
#include "game/input/UITouchInput.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

namespace {
void RemoveChildren(const Ref<GameObject>& holder) {
    if (!holder) return;
    // Going from the last child down keeps the lower indices right, whether or not Destroy takes a
    // child out at once.
    for (int c = holder->childCount() - 1; c >= 0; --c) {
        GameObject* child = holder->GetChild(c);
        // Hidden first, so the old button is out of view even if its destruction comes later.
        child->SetActive(false);
        Object::Destroy(child);
    }
}

// A copy of `source` in `holder` as button `k` of a column that starts at the holder's top; the holder
// grows to hold `count` buttons.
GameObject* AddButton(const Ref<GameObject>& source, const Ref<GameObject>& holder, int k, int count) {
    GameObject* copy = Instantiate(source.get(), holder->transform());
    copy->SetActive(true);
    auto* rect = dynamic_cast<RectTransform*>(copy->transform());
    auto* box = dynamic_cast<RectTransform*>(holder->transform());
    if (rect && box) {
        const float h = rect->sizeDelta.y + UIDecoList::kGap;
        // One gap more than there are buttons. Three buttons of height 92 with gap 8 give h = 100
        // and height = 308; their centres lie at y = 100, 0 and -100, which leaves 8 free at the
        // top and at the bottom.
        const float height = h * static_cast<float>(count) + UIDecoList::kGap;
        box->sizeDelta = {box->sizeDelta.x, height};
        // Anchored at the holder's centre: its top edge is half its height up.
        rect->anchoredPosition = {
            0, height * 0.5f - UIDecoList::kGap - h * static_cast<float>(k) - rect->sizeDelta.y * 0.5f};
    }
    return copy;
}
}  // namespace

void UIDecoList::Reflect(Fields<UIDecoList>& f) {
    f("scrollCategory", &UIDecoList::scrollCategory);
    f("scrollDecos", &UIDecoList::scrollDecos);
    f("contentsCategory", &UIDecoList::contentsCategory);
    f("contentsDecos", &UIDecoList::contentsDecos);
    f("itemCategory", &UIDecoList::itemCategory);
    f("ItemDecos", &UIDecoList::ItemDecos);
    f.Method("OnNext", &UIDecoList::OnNext);
}

std::string UIDecoList::GetDecoName() const { return game ? game->GetDecoName() : std::string(); }

void UIDecoList::Start() {
    Ref<UIDecoList> self(this);
    if (scrollCategory) {
        scrollCategory->SetVerticalNormalizedPosition(0);
        // The glide sets the position again and again and would work against the child's own
        // scrolling, so a touch on the list ends it. The callback holds a Ref because the touch
        // may come when the panel is gone.
        auto stop = [self](Vector3 pos) {
            if (self) self->StopScrollCategory(pos);
        };
        scrollCategory->gameObject()->AddComponent<UITouchInput>()->SetCallback(stop, stop, nullptr);
    }
    if (scrollDecos) {
        scrollDecos->SetVerticalNormalizedPosition(0);
        auto stop = [self](Vector3 pos) {
            if (self) self->StopScrollDeco(pos);
        };
        scrollDecos->gameObject()->AddComponent<UITouchInput>()->SetCallback(stop, stop, nullptr);
    }
}

void UIDecoList::OnEnable() {
    if (scrollCategory) scrollCategoryCo = StartTask(ScrollItems(scrollCategory));
    if (scrollDecos) scrollDecoCo = StartTask(ScrollItems(scrollDecos));
}

void UIDecoList::SetDecoGame(DecoGame* decoGame, DecoItems* info) {
    game = decoGame;
    // A copy in sorted order, so a position here is the container's category number. Without a
    // container the list is empty, and SelectCategory then only clears the item column.
    itemList = info ? info->decoItemList2 : std::vector<DecoItemInfo>{};
    finish = false;
    InitList();
}

void UIDecoList::InitList() {
    RemoveChildren(contentsCategory);
    const int count = static_cast<int>(itemList.size());
    if (count > 1 && itemCategory && contentsCategory) {
        Ref<UIDecoList> self(this);
        for (int i = 0; i < count; ++i) {
            GameObject* button = AddButton(itemCategory, contentsCategory, i, count);
            if (auto* category = button->GetComponent<UIDecoCategory>())
                category->SetInfo(i, itemList[static_cast<std::size_t>(i)].categoryImage,
                                  [self](int index, bool init) {
                                      if (self) self->SelectCategory(index, init);
                                  });
        }
    }
    // Passing true keeps the opening glide of the category list running; only a choice by the
    // child stops it.
    SelectCategory(0, true);
}

void UIDecoList::SelectCategory(int index, bool init) {
    if (!init) StopGlide(scrollCategoryCo, scrollCategory);
    // Kept for OnDecoItem, since an item button reports only its index within the category.
    selectCategory = index;
    RemoveChildren(contentsDecos);
    if (index < 0 || index >= static_cast<int>(itemList.size()) || !ItemDecos || !contentsDecos) return;
    const auto& icons = itemList[static_cast<std::size_t>(index)].image;
    const int count = static_cast<int>(icons.size());
    for (int k = 0; k < count; ++k) {
        GameObject* button = AddButton(ItemDecos, contentsDecos, k, count);
        if (auto* item = button->GetComponent<UIDecoItem>())
            item->SetInfo(this, selectCategory, k, icons[static_cast<std::size_t>(k)]);
    }
    // Position 1 is the top, so a newly chosen category shows its first items.
    if (scrollDecos) scrollDecos->SetVerticalNormalizedPosition(1);
}

void UIDecoList::OnDecoItem(int index) {
    StopGlide(scrollDecoCo, scrollDecos);
    if (game) game->SetDecoItem(selectCategory, index, false);
}

void UIDecoList::OnNext() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayButtonClick();
    if (finish) return;
    // Set before the call, so a further press does nothing until SetDecoGame clears it.
    finish = true;
    if (game) game->Finish();
}

void UIDecoList::StopScrollCategory(Vector3) { StopGlide(scrollCategoryCo, scrollCategory); }

void UIDecoList::StopScrollDeco(Vector3) { StopGlide(scrollDecoCo, scrollDecos); }

void UIDecoList::StopGlide(TaskHandle& handle, const Ref<ScrollRect>& scroll) {
    if (!handle) return;
    StopTask(handle);
    // A stopped task does not reach the lines at its end that clear the handle, so it is cleared
    // here.
    handle = {};
    // A glide stopped while it kept its list hidden leaves the list in view.
    if (scroll) scroll->gameObject()->SetActive(true);
}

// The list is hidden for a tenth of a second, shown at its bottom end and then eased upwards until
// the time is up.
FrameTask UIDecoList::ScrollItems(Ref<ScrollRect> scroll) {
    if (!scroll) co_return;
    scroll->gameObject()->SetActive(false);
    co_await Seconds{0.1f};
    // The list may have been destroyed during the wait, so it is tested again.
    if (!scroll) co_return;
    scroll->gameObject()->SetActive(true);
    scroll->SetVerticalNormalizedPosition(0);
    // Time is summed from the steps of the game clock and not from the nominal wait, so slow
    // frames do not lengthen the glide.
    float elapsed = 0;
    Ref<TimeManager> clock(TimeManager::instance());
    float noted = clock ? clock->scaledGameTime : 0;
    while (scroll && clock) {
        const float at = scroll->verticalNormalizedPosition();
        // Covers a twentieth of what remains, so the list slows down as it nears the top: from 0
        // it goes to 0.05, 0.0975 and 0.1426.
        scroll->SetVerticalNormalizedPosition(at + (1 - at) * kGlide);
        co_await Seconds{0.016666f};
        elapsed += clock->scaledGameTime - noted;
        noted = clock->scaledGameTime;
        if (elapsed > kGlideTime) break;
    }
    // Marks the glide as over, so a later touch finds an empty handle and StopGlide leaves the
    // list alone.
    if (scroll == scrollCategory) scrollCategoryCo = {};
    if (scroll == scrollDecos) scrollDecoCo = {};
}

}  // namespace game
