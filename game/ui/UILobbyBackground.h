#pragma once
// The lobby picture: shows the player's decorated scenes as previews and glides itself sideways by a fixed
// distance within its bounds.
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class UILobbyBackground : public engine::Behaviour {
  public:
    /// One glide moves the picture this far, in UI units.
    static constexpr float kStep = 400;
    /// The share of the remaining way covered each glide frame.
    static constexpr float kGlide = 0.1f;
    /// Seconds a glide runs.
    static constexpr float kGlideTime = 1;

    /// Roots of decoration previews.
    engine::Ref<engine::GameObject> decoItems;
    engine::Ref<engine::GameObject> decoItems2;
    /// Bounds of the picture's horizontal anchored position, set before the first frame.
    float minX = 0;
    float maxX = 0;
    /// The running glide; empty when none runs.
    engine::TaskHandle scrollCo;

    /// Glides the picture right (the view goes left) or left (the view goes right).
    void OnLeft();
    void OnRight();
    /// The glide towards kStep further in `dir` (+1 right, −1 left), within minX … maxX.
    engine::FrameTask ScrollBG(int dir);

    static void Reflect(engine::Fields<UILobbyBackground>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void StartScroll(int dir);
};

}  // namespace game
