/*
 * Passes a popup's close button on to the lobby's popup manager, which closes whichever popup is
 * on top; without a UI manager the press does nothing.
 */
#include "game/ui/UIPopup.h"

#include "engine/data/Fields.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupManager.h"

namespace game {
using namespace engine;

void UIPopup::Reflect(Fields<UIPopup>& f) { f.Method("OnClosePopup", &UIPopup::OnClosePopup); }

void UIPopup::OnClosePopup() {
    if (!UIManager::IsInstance()) return;
    if (UIPopupManager* popups = UIManager::instance()->popupManger.get()) popups->ClosePopup(false);
}

}  // namespace game
