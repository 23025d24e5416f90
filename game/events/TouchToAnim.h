#pragma once
// Tapping an object, or touching it with an animation tool, plays a clip: whole, a number of times, or in
// timed segments the child advances touch by touch. It clears once, when the last play or segment ends.
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/input/BaseTouchMove.h"
#include "game/stage/EventBase.h"

namespace game {

class TouchToAnim : public EventBase {
  public:
    /// The animation to play; when absent, this object's own.
    engine::Ref<engine::Animation> target;
    /// Whole plays needed; negative plays without end and never clears.
    std::int32_t playCount = 1;
    /// Seconds of one touch segment; −1 selects whole plays.
    float playTime = -1;
    /// Taps do nothing; only a tool drives the event.
    bool runByTool = false;
    /// Template of the end effect, when set.
    engine::Ref<engine::GameObject> effect;
    /// The end effect plays after the last whole play (true) or as it starts (false).
    bool effectAtAnimFinish = true;
    /// A second animation started with the last whole play, when set.
    engine::Ref<engine::Animation> finishAnim;
    /// A whole play is running.
    bool startAnim = false;
    /// A segment is running, or the segmented play has finished.
    bool isPlaying = false;
    /// The animation actually driven, chosen at creation.
    engine::Ref<engine::Animation> targetAnim;
    /// The hidden copy of effect.
    engine::Ref<engine::GameObject> effectCreate;
    /// The pointer relay, only when taps drive the event.
    engine::Ref<BaseTouchMove> touchMove;

    /// One whole play; ignored while disabled, while one runs, or when no play is left.
    void StartAnim();
    /// Starts one segment of `time` seconds; true when it reaches or passes the clip's end. Refused (false)
    /// while a segment runs or without an animation.
    bool PlayAnim(float time, float skipTime);
    /// Runs one segment, driving the clip by hand.
    engine::FrameTask Play(float playTime, float skipTime);

    static void Reflect(engine::Fields<TouchToAnim>& f);

  protected:
    void Awake() override;

  private:
    void OnTouchDown(engine::Vector3 screen);
    void OnWholePlayEnd();
    void FinishSegments();
};

}  // namespace game
