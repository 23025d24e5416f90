#pragma once
// The playback of one clip on one Animation: its clock, speed and whether it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class AnimationState {
  public:
    /// The clip's name, as Animation::Play takes it.
    std::string name;
    /// The clip this state plays.
    std::shared_ptr<AnimationClip> clip;
    /// Seconds into the clip; it keeps growing past the end for Loop, PingPong and ClampForever.
    /// A time set by hand is sampled as it is at the next pass, then advances.
    float time = 0;
    /// Multiplies the frame's delta time; negative plays backwards.
    float speed = 1;
    /// Kept for scripts that set it; states do not blend, a later playing state overrides an earlier one.
    float weight = 1;
    /// Whether it plays: sampled and advanced each frame.
    bool enabled = false;
    /// The clip's wrap mode unless changed here.
    WrapMode wrapMode = WrapMode::Once;

    /// The clip's length in seconds (0 without a clip).
    float length() const { return clip ? clip->length : 0.f; }
    /// time / length; 0 for a clip of no length.
    float normalizedTime() const { return length() > 0 ? time / length() : 0.f; }
    /// Sets time as a fraction of the length.
    void SetNormalizedTime(float t) { time = t * length(); }

  private:
    friend class Animation;
    enum class Status : std::uint8_t { Unresolved, Bound, Skipped };
    // Where each track of the clip writes, found once and kept while the target lives.
    struct Binding {
        Ref<GameObject> target;
        const AnimationBindings::Setter* set = nullptr;
        Status status = Status::Unresolved;
    };
    std::vector<Binding> m_bindings;
    const AnimationClip* m_boundClip = nullptr;
    bool m_sampled = false;  // sampled by a pass since its last Play or Stop
    float m_lastTime = 0;    // time as the last pass left it
};

}  // namespace engine
