#pragma once
// The controller of a stage scene: prepares every stage and step at creation, runs the steps one after the
// other, covers the change between stages, and leaves for the lobby after the last one. Also the stage
// scene's service point: camera, brush materials, stencil numbers, the step frame and timed callbacks.
#include <memory>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/RectTransform.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/foundation/Callback.h"
#include "game/foundation/SceneSingleton.h"

namespace game {

class GameStage;

class GameSetting : public SceneSingleton<GameSetting> {
  public:
    /// The transition overlay's clips: covering the screen, uncovering it.
    static constexpr const char* kChangeCover = "TestUILoadingChange1";
    static constexpr const char* kChangeUncover = "TestUILoadingChange2";

    engine::Ref<engine::Camera> camera;
    /// The step frame: its local scale and anchored position frame the current step.
    engine::Ref<engine::RectTransform> StepBase;
    /// Wait between StartGame and the first step.
    float startReadyTime = 0;
    /// Optional closing character shown after the last stage.
    engine::Ref<engine::GameObject> outroCharcter;
    /// How long the closing character shows; 0 or less: none.
    float outroCharacterTime = 5;
    /// The stages, in playing order.
    std::vector<engine::Ref<GameStage>> stage;
    /// The transition overlay; its Animation holds kChangeCover and kChangeUncover.
    engine::Ref<engine::GameObject> uiChange;
    /// Copied for each brush event that uses a stencil, and for its targets.
    std::shared_ptr<engine::Material> brush;
    std::shared_ptr<engine::Material> brushTarget;

    /// Index into `stage` of the current stage.
    int currentStep = 0;
    /// The next stencil number to hand out.
    int stencilIndex = 1;
    /// Local scale of this object's UI rectangle, captured at creation.
    engine::Vector3 rectScale;

    /// Starts the current stage after startReadyTime; without such a stage it only logs.
    void StartGame();
    /// A step has finished: the next step, else the next stage.
    void RunNext();
    /// The next stage behind the transition, else the end of the stage scene.
    void RunNextStage();
    /// Records the scene as cleared and loads the lobby, when a scene loader exists.
    void GoHome();
    /// The home button: the click, then back to the previous scene (not recorded as cleared).
    void OnHome();
    /// Plays the transition between the previous and the current stage, then calls `finish`.
    void ShowUIChange(Callback finish);
    /// Starts StartShowInfo on this component.
    void SetShowInfo(engine::Vector3 scale, engine::Vector3 move);
    /// Moves the step frame to `scale` and the x, y of `move` over 0.5 s of game time.
    engine::FrameTask StartShowInfo(engine::Vector3 scale, engine::Vector3 move);
    /// Waits `time` seconds of game time (at least a frame), then calls `callback`; start it on the
    /// component that should own the wait (it ends without the callback when that object goes).
    static engine::FrameTask ShowWait(float time, Callback callback);

    engine::Camera* GetCamera() const { return camera.get(); }
    engine::Vector3 GetRectSacle() const { return rectScale; }
    /// Hands out 1, 2, 3, ... in the order asked.
    int GetStencilIndex() { return stencilIndex++; }
    /// Local scale of the step frame.
    engine::Vector3 GetStepScale() const;
    /// Anchored position of the step frame, z = 0.
    engine::Vector3 GetStepMove() const;

    static void Reflect(engine::Fields<GameSetting>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::FrameTask RunUIChange(Callback finish);
    /// The stage at currentStep; none when there is no such stage.
    GameStage* CurrentStage() const;
};

}  // namespace game
