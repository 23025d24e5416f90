/*
 * Assembles a playable decoration step without a scene file and drives it through the simulated
 * player. Make() creates and links the objects but leaves the container and the step inactive, so
 * a test can still adjust fields; Start() then activates them and takes the step through its
 * phases. After that a test acts by touch or by stepping frames and reads the outcome from the
 * public pointers. The user data folder and the clearing of the price table come from the base
 * fixture.
 */
#pragma once
// The decoration step built in code: a container, the step with its DecoGame, the catalogue panel with
// its two lists and button templates, a trash box, a placement effect, the overlay's notice and an ad
// provider the test answers for.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/deco/DecoGame.h"
#include "game/deco/DecoTrashBox.h"
#include "game/deco/UIDecoCategory.h"
#include "game/deco/UIDecoItem.h"
#include "game/deco/UIDecoList.h"
#include "game/services/AdManager.h"
#include "game/stage/GameStep.h"
#include "game/ui/UIGlobal.h"
#include "tests/game/deco/DecoFixture.h"

namespace game::deco_test {

constexpr Vector2 kTrashAt{1500, 200};

// Make() has to run before Start(), TouchList() or Buttons(), which follow pointers that are null
// until then. Price() needs no scene and can be called earlier.
class DecoGameFixture : public DecoFixture {
  public:
    /// Builds everything around a container of `categories`, inactive until Start().
    void Make(const std::vector<Category>& categories) {
        items = Container(categories);
        GameObject* notice = GameObject::Create("Global", canvasObject, true);
        // Kept inactive until the component has its notice object, then switched on at once,
        // unlike the step, which waits for Start().
        notice->SetActive(false);
        overlay = notice->AddComponent<UIGlobal>();
        overlay->noticeAdsNotReady = GameObject::Create("No Video", notice, true);
        notice->SetActive(true);
        // The ad manager is a shared instance that can carry entries over from an earlier test, so
        // its list is emptied here.
        AdManager::instance()->showRewardAdsTypePrioty.clear();

        stepObject = Rect("Step", kCentre, {1920, 1080});
        stepObject->SetActive(false);
        step = stepObject->AddComponent<GameStep>();
        step->finishWaitTime = 100;
        finished = GameObject::Create("Finished", stepObject, true);
        step->finishShowParts = finished;
        game = stepObject->AddComponent<DecoGame>();
        game->itemInfo = items;

        GameObject* effect = GameObject::Create("Sparkles", stepObject, true);
        effect->AddComponent<Effect>();
        GameObject::Create("Burst", effect)->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
        game->decoEffect = effect;

        GameObject* trash = MakeImage("Trash", kTrashAt, {150, 150}, stepObject)->gameObject();
        trashBox = trash->AddComponent<DecoTrashBox>();
        game->trashBox = trashBox;

        GameObject* panel = Rect("Panel", {1700, 540}, {440, 1080}, stepObject);
        list = panel->AddComponent<UIDecoList>();
        game->decoUI = list;
        // Scroll() fills two fields in one call: it returns the scroll component and sets the
        // contents reference passed as its last argument.
        list->scrollCategory = Scroll("Categories", {1550, 540}, panel, list->contentsCategory);
        list->scrollDecos = Scroll("Items", {1780, 540}, panel, list->contentsDecos);

        // The button templates are inactive and hang under the step, not under a list's contents,
        // so Buttons() does not come across them.
        GameObject* category = Rect("Category", {100, 100}, {120, 120}, stepObject);
        category->SetActive(false);
        auto* button = category->AddComponent<UIDecoCategory>();
        button->image = category->AddComponent<engine::Image>();
        list->itemCategory = category;

        GameObject* item = Rect("Item", {100, 100}, {220, 150}, stepObject);
        item->SetActive(false);
        auto* deco = item->AddComponent<UIDecoItem>();
        deco->image = item->AddComponent<engine::Image>();
        deco->buyGold = GameObject::Create("Gold", item, true);
        deco->goldPrice =
            GameObject::Create("Price", deco->buyGold.get(), true)->AddComponent<engine::Text>();
        deco->buyAds = GameObject::Create("Cartoon", item, true);
        list->ItemDecos = item;
    }

    /// The scene load's hooks, then the step prepared, ready and started as its stage does it.
    void Start() {
        // The container goes first: activating it prepares it, and the game on the step object
        // refers to it.
        items->gameObject()->SetActive(true);
        stepObject->SetActive(true);
        step->InitStep();
        step->ReadyStep();
        step->StartStep();
        player.Step();
    }

    /// A price row for the test container.
    static void Price(int category, int index, PriceType type, int price = 0) {
        // The name "Test" matches the container's default name, which Make() leaves as it is. Rows
        // are appended, so pricing the same item twice leaves two rows.
        TableManager::instance().decoPriceInfo["Test"][category].push_back(
            {"Test", category, index, type, price});
    }

    void Step() { player.Step(); }
    void Pause() { player.Pause(true); }

    /// A finger touches the list and lifts.
    void TouchList(engine::ScrollRect* scroll) {
        // The views are 400 high, so a point 150 from the middle is still 50 inside the edge: the
        // item list at (1780, 540) is touched at (1780, 390).
        player.Tap(ScreenOf(scroll->gameObject()) + Vector2{0, -150});
    }

    /// The item buttons shown, in order.
    std::vector<UIDecoItem*> Buttons() const {
        std::vector<UIDecoItem*> out;
        for (UIDecoItem* b : list->contentsDecos->GetComponentsInChildren<UIDecoItem>(false))
            out.push_back(b);
        return out;
    }

    engine::ScrollRect* Scroll(const std::string& name, Vector2 at, GameObject* panel,
                               engine::Ref<GameObject>& contents) {
        GameObject* view = MakeImage(name, at, {200, 400}, panel)->gameObject();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        GameObject* content = GameObject::Create("Content", view, true);
        auto* rect = static_cast<RectTransform*>(content->transform());
        // The content starts at the same size as its view.
        rect->sizeDelta = {200, 400};
        scroll->content = rect;
        // The caller gets the very object the scroll component moves, so buttons placed under it
        // scroll with the list.
        contents = content;
        return scroll;
    }

    // Plain pointers to objects created in the scene; the fixture does not delete them.
    DecoItems* items = nullptr;
    GameObject* stepObject = nullptr;
    GameStep* step = nullptr;
    GameObject* finished = nullptr;
    DecoGame* game = nullptr;
    DecoTrashBox* trashBox = nullptr;
    UIDecoList* list = nullptr;
    UIGlobal* overlay = nullptr;
};

}  // namespace game::deco_test
