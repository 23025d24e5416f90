#pragma once
// The runner's character: turns the child's touches into a jump or an up-and-down drag, stays inside the
// screen, shows a good or bad face (a good one with a pooled effect) when an item is caught and wears the
// saved decorations of the containers it carries. The jump is the character's authored animation.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"
#include "game/runner/RunGame.h"
#include "game/runner/RunGameCharacterControllType.h"

namespace game {

class TouchInput;

class RunGameCharacter : public engine::Behaviour {
  public:
    /// The clip on the character's animation whose length is the jump's duration.
    static constexpr const char* kJumpClip = "TestCharacter";

    /// The character's body.
    engine::Ref<engine::GameObject> Pomi;
    RunGameCharacterControllType controllType = RunGameCharacterControllType::jump;
    engine::Ref<engine::GameObject> faceGood;
    engine::Ref<engine::GameObject> faceBad;
    /// Template of the effect shown after a good item.
    engine::Ref<engine::GameObject> goodEffect;

    /// The runner, set by InitCharacter.
    engine::Ref<RunGame> game;
    /// A jump is under way.
    bool isJump = false;
    /// World positions of the screen's bottom-left and top-right corners, taken at creation.
    engine::Vector3 bottomLeft;
    engine::Vector3 topRight;
    /// Idle copies of goodEffect, used front first.
    std::vector<engine::Ref<engine::GameObject>> effectList;

    RunGame* GetGame() const { return game.get(); }

    /// Keeps the runner and takes over the touch callbacks of `input`.
    void InitCharacter(RunGame* runGame, TouchInput* input);
    /// A jump character jumps.
    void OnDown(engine::Vector3 pos);
    /// A drag character follows the vertical movement, kept between the screen's bottom and top.
    void OnDrag(engine::Vector3 move);
    void OnUp(engine::Vector3 pos);
    /// Plays the jump once; taps during a jump are ignored.
    void Jump();
    /// 1: the good face and a good effect while a copy is free; -1: the bad face. Each shows for 1 s.
    void SetFace(int type);
    /// Waits `time` seconds of game time, then calls `callback`.
    static engine::FrameTask ShowWait(float time, Callback callback);

    static void Reflect(engine::Fields<RunGameCharacter>& f);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
