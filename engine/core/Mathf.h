/*
 * Stateless helpers that clamp, blend, wrap and compare floats.
 */
#pragma once
// Small float helpers the game code uses.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static constexpr float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) {
        // Equal ends give 0 instead of a division by zero.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
    }
    static float Repeat(float t, float length) {
        // Floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
        // rounding at the ends.
        return Clamp(t - std::floor(t / length) * length, 0.f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        // PingPong(5, 3) wraps 5 within 6, then gives 3 - |5 - 3| = 1.
        return length - std::fabs(t - length);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude, but stays at 8e-6 for magnitudes below 8.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
    }
};

}  // namespace engine
