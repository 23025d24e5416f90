/*
 * Runs the decoration step on top of a DecoItems container, which does the placing and saving
 * itself. InitDecoGame gives the container its touch callbacks and loads the layout, StartGame
 * opens the catalogue, and Finish saves and ends the step. Touches on placed items come back
 * through the callbacks and go on to the trash box. Three flags decide whether leaving by
 * destruction, pause or quit still has to save.
 */
#include "game/deco/DecoGame.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/deco/DecoItems.h"
#include "game/deco/DecoTrashBox.h"
#include "game/deco/ItemScale.h"
#include "game/deco/TouchToMove.h"
#include "game/deco/UIDecoList.h"
#include "game/foundation/Effect.h"
#include "game/input/BaseTouchMove.h"
#include "game/stage/EffectCopy.h"
#include "game/stage/GameStep.h"

namespace game {
using namespace engine;

namespace {
void ShowPanel(const Ref<UIDecoList>& panel, bool show) {
    if (panel) panel->gameObject()->SetActive(show);
}
}  // namespace

void DecoGame::Reflect(Fields<DecoGame>& f) {
    f("decoUI", &DecoGame::decoUI);
    f("trashBox", &DecoGame::trashBox);
    f("decoEffect", &DecoGame::decoEffect);
    f("itemInfo", &DecoGame::itemInfo);
    f.Method("Finish", &DecoGame::Finish);
}

std::string DecoGame::GetDecoName() const { return itemInfo ? itemInfo->decoName : std::string(); }

void DecoGame::Awake() { decoEffectCreate = CreateEffectCopy(decoEffect.get(), transform()->position()); }

void DecoGame::InitDecoGame() {
    ShowPanel(decoUI, false);
    if (trashBox) trashBox->SetDecoGame(this);
    if (!itemInfo) return;
    Ref<DecoGame> self(this);
    // Set before LoadData, because items take the callbacks when they are created. The lambdas
    // test a Ref instead of using this directly, since an item may still call after the step has
    // gone.
    itemInfo->SetTouchCallback(
        [self](TouchToMove* item) {
            if (self) self->OnDragItem(item);
        },
        [self](TouchToMove* item) {
            if (self) self->OnTouchUp(item);
        });
    itemInfo->LoadData();
}

void DecoGame::StartGame() {
    ShowPanel(decoUI, true);
    if (decoUI) decoUI->SetDecoGame(this, itemInfo.get());
    m_started = true;
}

void DecoGame::Finish() {
    if (itemInfo) itemInfo->SaveData();
    m_finished = true;
    // What was saved is what the room keeps: its items stay put until the scene goes.
    if (itemInfo)
        for (auto* move : itemInfo->gameObject()->GetComponentsInChildren<TouchToMove>())
            if (move->touchMove) move->touchMove->SetEnabled(false);
    ShowPanel(decoUI, false);
    if (auto* step = GetComponent<GameStep>()) step->Finish();
}

void DecoGame::SetDecoItem(int category, int itemIndex, bool isInit) {
    // An item the container refuses plays no effect either.
    if (!itemInfo || !itemInfo->CreateItem(category, itemIndex)) return;
    if (decoEffectCreate && !isInit)
        if (auto* effect = decoEffectCreate->GetComponent<Effect>()) effect->StartPlay(true);
}

void DecoGame::RemoveDecoItem(GameObject* item) {
    if (itemInfo) itemInfo->RemoveDecoItem(item);
}

void DecoGame::OnDragItem(TouchToMove* item) {
    if (!item || !trashBox) return;
    if (auto* scale = item->GetComponent<ItemScale>()) trashBox->CheckItem(scale, false);
}

void DecoGame::OnTouchUp(TouchToMove* item) {
    if (!item || !trashBox) return;
    if (auto* scale = item->GetComponent<ItemScale>()) trashBox->CheckItem(scale, true);
}

void DecoGame::SaveOnLeave() {
    // Saves only between StartGame and Finish, and once per leaving: a pause saves and sets
    // m_saved, so a quit or destruction while paused does not save again, while a resume clears it
    // for later changes.
    if (!m_started || m_finished || m_saved || !itemInfo) return;
    itemInfo->SaveData();
    m_saved = true;
}

void DecoGame::OnDestroy() { SaveOnLeave(); }

void DecoGame::OnApplicationPause(bool paused) {
    if (paused)
        SaveOnLeave();
    else if (!m_finished)
        m_saved = false;  // back from the pause: what follows is saved when the scene is left
}

void DecoGame::OnApplicationQuit() { SaveOnLeave(); }

}  // namespace game
