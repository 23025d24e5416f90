#pragma once
// The runner: a step's event in which the child steers a character past items and obstacles that the
// background's authored animation carries by. The run lasts exactly the background clip's stored length;
// there is no failure and no total.
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/stage/EventBase.h"

namespace engine {
class AnimationState;
}

namespace game {

class RunGameCharacter;
class TouchInput;
class UIRunGame;

class RunGame : public EventBase {
  public:
    /// The background; its Animation's default clip is the run.
    engine::Ref<engine::GameObject> BG;
    engine::Ref<RunGameCharacter> character;
    /// The trigger collider that catches items.
    engine::Ref<engine::GameObject> characterCollider;
    /// The touch area that steers the character.
    engine::Ref<TouchInput> input;
    engine::Ref<UIRunGame> ui;

    /// A slowdown is under way.
    bool slow = false;

    /// Items told of the runner and its collider, the character given the touches, the panel hidden.
    void InitRunGame();
    /// The character shows, the background plays, the run ends one clip length later.
    void StartGame();
    /// Runs again without touching the character.
    void RestartGame();
    /// An item was caught: a good face for 1 or more, a bad one otherwise. Nothing is summed.
    void AddScore(int score);
    /// Half speed for the background for 2 s; a slowdown under way is neither stacked nor extended.
    void SetSlow();
    /// Waits `time` seconds of game time, then calls `callback`.
    static engine::FrameTask ShowWait(float time, Callback callback);

    static void Reflect(engine::Fields<RunGame>& f);

  protected:
    void Awake() override;

  private:
    // The state of BG's default clip, none without one.
    engine::AnimationState* BGState() const;
    void PlayRun();
    void EndGame();
    void EndSlow();
};

}  // namespace game
