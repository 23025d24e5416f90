#pragma once
// The sideways scroll of the lobby picture: two arrows glide it by a fixed step, each hidden at its end,
// and the position is kept for the next visit.
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class UILobby : public engine::Behaviour {
  public:
    /// One arrow press moves the position this far (of 0 … 1).
    static constexpr float kStep = 0.3f;
    /// The share of the remaining way covered each glide frame.
    static constexpr float kGlide = 0.2f;
    /// Seconds after which a glide ends on its target.
    static constexpr float kGlideTime = 1;
    /// Positions nearer an end than this snap to it.
    static constexpr float kSnap = 0.01f;

    /// The scroll view; its horizontal position runs from 0 (left end) to 1 (right end).
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> buttonLeft;
    engine::Ref<engine::GameObject> buttonRight;
    /// The running glide; empty when none runs.
    engine::TaskHandle scrollCo;

    /// The arrows: the click, then a glide one step left or right from where the picture is.
    void OnLeft();
    void OnRight();
    /// The glide: towards the position one step in `dir` (−1 left, +1 right), ending on it after a second.
    engine::FrameTask ScrollBG(int dir);

    static void Reflect(engine::Fields<UILobby>& f);

  protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

  private:
    void StartScroll(int dir);
    float Position() const;
    void SetPosition(float position);
    /// Hides the arrow of the end `dir` points to when the position is there.
    void HideArrowAtEnd(int dir);
};

}  // namespace game
