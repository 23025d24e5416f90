#include "game/foundation/CommonFunc.h"

#include <cmath>
#include <numbers>

namespace game {
using engine::Vector3;

namespace {
constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;

// atan2 in degrees; a zero direction has no angle and reads 0 (atan2 of signed zeros could give 180).
float Degrees(float y, float x) { return y == 0 && x == 0 ? 0.f : std::atan2(y, x) * kRad2Deg; }
}  // namespace

float CommonFunc::GetDegree(Vector3 v1, Vector3 v2) { return Degrees(v1.y - v2.y, v1.x - v2.x); }

float CommonFunc::GetDegree(Vector3 v1) { return Degrees(v1.x, v1.z); }

float CommonFunc::GetDegreeZ(Vector3 v1) { return Degrees(-v1.x, v1.y); }

Vector3 CommonFunc::GetVectorFromDegree(float degree) {
    float rad = degree * kDeg2Rad;
    return {std::sin(rad), 0, std::cos(rad)};
}

Vector3 CommonFunc::GetVectorFromDegreeZ(float degree) {
    float rad = degree * kDeg2Rad;
    return {-std::sin(rad), std::cos(rad), 0};
}

float CommonFunc::GetDegreeAbs(float degree) {
    float d = std::fmod(degree, 360.f);  // keeps the sign of `degree`
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

}  // namespace game
