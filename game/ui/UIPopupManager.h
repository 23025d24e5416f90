#pragma once
// The lobby's popups: a stack of open popups above the screen with one dimming background behind them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class UIPopupDailyReward;

class UIPopupManager : public engine::Behaviour {
  public:
    /// Each further open popup sits this much nearer in depth.
    static constexpr float kDepthStep = -400;

    /// The background shown behind open popups.
    engine::Ref<engine::GameObject> PopupBG;
    /// The daily login reward popup.
    engine::Ref<UIPopupDailyReward> popDailyReward;
    /// The open popups, oldest first.
    std::vector<engine::Ref<engine::GameObject>> currentPopup;

    /// Shows `popup` above the background and the other popups.
    void OpenPopup(engine::GameObject* popup);
    /// Closes the top popup; true if one was closed. `backButton` changes nothing.
    bool ClosePopup(bool backButton);
    /// Closes the top popup if any is open; used by the back key.
    bool CheckClosePopup();
    /// Opens the daily reward popup and fills its day entries.
    void Open_PopupDailyReward();

    static void Reflect(engine::Fields<UIPopupManager>& f);

  protected:
    void Awake() override;
};

}  // namespace game
