#pragma once
// The base of the lobby's popups: the manager calls ClosePopup on a popup it closes.
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class UIPopup : public engine::Behaviour {
  public:
    /// Called by the popup manager on the popup it closes, before it hides it.
    virtual void ClosePopup() {}
    /// The close button: closes the top popup of the lobby's popup manager.
    void OnClosePopup();

    static void Reflect(engine::Fields<UIPopup>& f);
};

}  // namespace game
