#pragma once
// A keyframed float curve: cubic Hermite between keys, wrapped outside them.
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

/// One key: a value at a time, with the slopes entering and leaving it (value units per time unit).
/// An infinite tangent makes the segment it touches stepped.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

/// How a curve continues before its first key and after its last.
/// Default, Once, Clamp and ClampForever all hold the end value.
enum class WrapMode { Once = 1, Loop = 2, PingPong = 4, Default = 0, ClampForever = 8, Clamp = 1 };
/// Names for scene and clip files.
std::span<const EnumEntry> EnumNames(WrapMode);

class AnimationCurve {
  public:
    /// Keys sorted by time, no two at the same time. Edit through AddKey/MoveKey/RemoveKey, or keep
    /// that order yourself when writing to it directly.
    std::vector<Keyframe> keys;
    /// Wrap before the first key.
    WrapMode preWrapMode = WrapMode::Clamp;
    /// Wrap after the last key.
    WrapMode postWrapMode = WrapMode::Clamp;

    /// A curve with no keys (evaluates to 0).
    AnimationCurve() = default;
    /// A curve from keys in any order; of several keys at one time only the first is kept, and keys at
    /// non-finite times are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-shaped ease from (t0, v0) to (t1, v1), flat at both ends; a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// A flat curve of value v from t0 to t1; a single key when t0 == t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    /// The straight ramp from 0 to 1 over one time unit.
    static AnimationCurve DefaultRamp();

    /// The curve's value at time t. Allocation-free, O(log keys).
    float Evaluate(float t) const;

    /// Inserts a key in time order and returns its index; -1 (and no change) when a key already sits at that
    /// time or the time is not finite.
    int AddKey(Keyframe key);
    /// Inserts a key with flat tangents; see AddKey(Keyframe).
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    /// Replaces the key at index with key, re-sorting; returns its new index. When another key already sits
    /// at key.time (or it is not finite), the moved key keeps its old time, as a key dragged in an editor. -1
    /// for a bad index.
    int MoveKey(int index, Keyframe key);
    /// Removes the key at index; false for a bad index.
    bool RemoveKey(int index);

    /// Number of keys.
    int length() const { return static_cast<int>(keys.size()); }
    /// Time of the first key, 0 with no keys.
    float firstKeyTime() const { return keys.empty() ? 0.f : keys.front().time; }
    /// Time of the last key, 0 with no keys.
    float lastKeyTime() const { return keys.empty() ? 0.f : keys.back().time; }

  private:
    float EvaluateInside(float t) const;
};

}  // namespace engine
