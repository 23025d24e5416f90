#pragma once
// The lobby's video button: asks for a reward video and, once one was watched to its reward, opens the
// reward page; when none is ready the overlay's notice says so.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/ui/UIPageRewardVideo.h"

namespace game {

class UILobbyVideoAds : public engine::Behaviour {
  public:
    /// The page of rewards opened after a watched video.
    engine::Ref<UIPageRewardVideo> rewardPage;
    /// A video request is pending: presses are ignored until its answer.
    bool request = false;

    /// The video button.
    void OnShowVideo();

    static void Reflect(engine::Fields<UILobbyVideoAds>& f);

  protected:
    void Awake() override;
};

}  // namespace game
