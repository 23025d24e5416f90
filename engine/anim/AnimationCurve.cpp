#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

bool Repeats(WrapMode mode) { return mode == WrapMode::Loop || mode == WrapMode::PingPong; }

// Maps a time outside [first, first + span] back into it (only called for repeating modes).
float WrapTime(float t, float first, float span, WrapMode mode) {
    const float local = t - first;
    return first + (mode == WrapMode::Loop ? Mathf::Repeat(local, span) : Mathf::PingPong(local, span));
}

bool TimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Two keys, or one when both times coincide (a curve never holds two keys at one time).
AnimationCurve TwoKeys(Keyframe a, Keyframe b) {
    if (a.time == b.time) return AnimationCurve({a});
    return AnimationCurve({a, b});
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keysIn) : keys(std::move(keysIn)) {
    // Non-finite times would break the ordering the search relies on.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    std::stable_sort(keys.begin(), keys.end(), TimeLess);
    auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0}});
    // Same expression Evaluate uses for the straight slope, so the segment takes the exact linear path.
    const float slope = (v1 - v0) / (t1 - t0);
    return TwoKeys({t0, v0, slope, slope}, {t1, v1, slope, slope});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return TwoKeys({t0, v0, 0, 0}, {t1, v1, 0, 0});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return TwoKeys({t0, v, 0, 0}, {t1, v, 0, 0});
}

AnimationCurve AnimationCurve::DefaultRamp() { return AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}); }

float AnimationCurve::Evaluate(float t) const {
    const std::size_t n = keys.size();
    if (n == 0) return 0.f;
    if (n == 1) return keys[0].value;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // Written as !(t > first) so a NaN time takes the pre-wrap path instead of the segment search.
    if (!(t > first.time)) {
        if (t == first.time || !Repeats(preWrapMode)) return first.value;
        t = WrapTime(t, first.time, last.time - first.time, preWrapMode);
    } else if (t >= last.time) {
        if (t == last.time || !Repeats(postWrapMode)) return last.value;
        t = WrapTime(t, first.time, last.time - first.time, postWrapMode);
    }
    return EvaluateInside(t);
}

float AnimationCurve::EvaluateInside(float t) const {
    // Searching only the inner keys keeps the segment index in [0, n-2] whatever t is (rounding, NaN).
    const auto next = std::upper_bound(keys.begin() + 1, keys.end() - 1, t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    if (!(dt > 0.f)) return a.value;
    const float dv = b.value - a.value;
    const float s = (t - a.time) / dt;
    // Hermite written as the straight line plus each tangent's departure from the straight slope: equal to
    // h00*v0 + h10*dt*out0 + h01*v1 + h11*dt*in1, and exactly the linear interpolation when both tangents
    // equal the slope (the departures are then exactly zero).
    const float slope = dv / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h10 = s3 - 2.f * s2 + s;
    const float h11 = s3 - s2;
    return a.value + dv * s + dt * (h10 * (a.outTangent - slope) + h11 * (b.inTangent - slope));
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(keys.begin(), keys.end(), key, TimeLess);
    if (at != keys.end() && at->time == key.time) return -1;
    const auto index = at - keys.begin();  // before insert, which may reallocate
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= length()) return -1;
    const float oldTime = keys[static_cast<std::size_t>(index)].time;
    keys.erase(keys.begin() + index);
    const bool taken = std::binary_search(keys.begin(), keys.end(), key, TimeLess);
    if (taken || !std::isfinite(key.time)) key.time = oldTime;
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    keys.erase(keys.begin() + index);
    return true;
}

}  // namespace engine
