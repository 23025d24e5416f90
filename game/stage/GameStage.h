#pragma once
// One stage of a stage scene: an ordered list of steps played one after the other.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class GameStep;

class GameStage : public engine::Behaviour {
  public:
    /// The stage's own frame (authoring queries only).
    engine::Ref<engine::RectTransform> stage;
    /// The steps, in playing order; at least one.
    std::vector<engine::Ref<GameStep>> steps;
    /// Index into `steps` of the current step.
    int currentStep = 0;

    /// InitStep on every step, in order.
    void InitStage();
    /// Shows the stage and all its steps, and readies step 0.
    void Ready();
    /// Starts step 0, once: a second start (a late StartGame) is ignored.
    void StartStage();
    /// Readies and starts the next step (after its startWaitTime); false when there is none.
    bool RunNextStep();
    /// Local scale of the stage frame.
    engine::Vector3 GetStepScale() const;
    /// Anchored position of the stage frame, z = 0.
    engine::Vector3 GetStepMove() const;

    static void Reflect(engine::Fields<GameStage>& f);

  protected:
    void Awake() override;

  private:
    void StartCurrentStep();
    bool m_started = false;
};

}  // namespace game
