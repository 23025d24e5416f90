/*
 * Holds what the draggable tools share: remembering a rest pose, following the finger and gliding
 * home. Start records the pose, and Update leaves the tool alone until FinishStep sets the flag,
 * then moves it towards that pose every frame. Derived tools call ConnectTouchMove from their
 * Awake.
 */
#include "game/stage/Tool.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/PressLift.h"

namespace game {
using namespace engine;

namespace {
constexpr float kGlide = 0.1f;  // the share of the remaining way covered each frame

/// Normalised linear interpolation along the shorter arc (q and −q are the same rotation).
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // With a = (0,0,0,1) and b = (0,0,0,-1) the dot is -1, so s = -t and the sum stays at a: no
    // needless turn.
    const float s = dot < 0 ? -t : t;
    Quaternion q{a.x + (b.x * s - a.x * t), a.y + (b.y * s - a.y * t), a.z + (b.z * s - a.z * t),
                 a.w + (b.w * s - a.w * t)};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length <= 0) return b;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
}  // namespace

void Tool::Reflect(Fields<Tool>& f) { f.Method("FinishStep", &Tool::FinishStep); }

void Tool::FinishStep() { finish = true; }

void Tool::Awake() { tr = dynamic_cast<RectTransform*>(transform()); }

void Tool::Start() {
    initPos = transform()->position();
    initRot = transform()->rotation();
}

void Tool::Update() {
    if (!finish) return;
    // Each frame starts from the current position, so the glide slows as it nears home: 90% of the
    // way is left after one frame, 81% after two.
    transform()->SetPosition(Vector3::Lerp(transform()->position(), initPos, kGlide));
    transform()->SetRotation(Nlerp(transform()->rotation(), initRot, kGlide));
}

void Tool::ConnectTouchMove(Callback1<Vector3> down, Callback1<Vector3> up) {
    auto* touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    touchMove->SetCallback(this, std::move(down), nullptr, std::move(up));
    touchMove->SetUseMove();
    PressLift::For(*gameObject());
}

}  // namespace game
