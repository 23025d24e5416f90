/*
 * Moves a content rectangle in response to drags and the wheel, and settles it once per frame. The
 * drag handlers place the content directly from the pointer's distance to the press, while
 * LateUpdate runs the spring and inertia only when no drag is on. Both rely on Offset, which tells
 * how far a planned move would leave the content from its ends. LateUpdate also measures the
 * drag's velocity for use after release and reports movement by comparing positions between
 * frames, whatever caused the move.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Offsets smaller than this (viewport units) count as settled.
constexpr float kSettled = 0.01f;
// Velocities below this (units per second) stop.
constexpr float kStopSpeed = 1.f;

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overshoot` past its end shows: less and less the further it goes.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it. With a view of 200, a pull of 100 shows
    // as (1 - 1 / 1.275) * 200, about 43.
    float shown = (1.f - 1.f / (std::fabs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize;
    return overshoot < 0 ? -shown : shown;
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds and never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; landing there
    // with zero speed prevents swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

std::span<const EnumEntry> EnumNames(ScrollRect::MovementType) {
    static const EnumEntry names[] = {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}};
    return names;
}

void ScrollRect::Reflect(Fields<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("viewport", &ScrollRect::viewport);
    f("horizontal", &ScrollRect::horizontal);
    f("vertical", &ScrollRect::vertical);
    f("movementType", &ScrollRect::movementType);
    f("elasticity", &ScrollRect::elasticity);
    f("inertia", &ScrollRect::inertia);
    f("decelerationRate", &ScrollRect::decelerationRate);
    f("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Span2 ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // Starts inside out so that the first corner replaces both ends. All four corners are needed
    // because content rotated against the view has its extremes at any of them. Callers check
    // content first.
    Span2 b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector3 c : corners) {
        Vector2 p = Vector2(view->InverseTransformPoint(c));
        b.min = {std::fmin(b.min.x, p.x), std::fmin(b.min.y, p.y)};
        b.max = {std::fmax(b.max.x, p.x), std::fmax(b.max.y, p.y)};
    }
    return b;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Span2 b = ContentBounds();
    Rect view = viewRect()->rect();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        float lo = At(b.min, a) + At(delta, a), hi = At(b.max, a) + At(delta, a);
        float viewLo = At(view.min(), a), viewHi = At(view.max(), a);
        // Small content is treated as if it filled the view, with the spare room shared out by its
        // pivot. For a view of 0..100, content at 30..70 and pivot 1, extra is 60 and lo becomes
        // -30; hi stays 70, so the offset is 30 and the content rests at 60..100.
        float extra = (viewHi - viewLo) - (hi - lo);
        if (extra > 0) {  // content smaller than the view: it rests at its pivot's side
            float pivot = At(content->pivot, a);
            lo -= extra * pivot;
            hi += extra * (1 - pivot);
        }
        // The span is now at least as long as the view, so a gap can be open at one end only.
        if (lo > viewLo)
            At(offset, a) = viewLo - lo;
        else if (hi < viewHi)
            At(offset, a) = viewHi - hi;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    return Vector2(viewRect()->InverseTransformPoint(content->position()));
}

void ScrollRect::SetContentPosition(Vector2 position) {
    // The depth is read back so that scrolling changes only x and y.
    Vector3 now = viewRect()->InverseTransformPoint(content->position());
    content->SetPosition(viewRect()->TransformPoint({position.x, position.y, now.z}));
}

Vector2 ScrollRect::ScreenToView(Vector2 screen) const {
    Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    Vector3 world = Camera::ScreenToWorld(canvas ? canvas->camera() : Camera::main(), Vector3(screen));
    return Vector2(viewRect()->InverseTransformPoint(world));
}

// Makes the next LateUpdate record the position afresh, so a move made while disabled is not
// reported as scrolling.
void ScrollRect::OnEnable() { m_tracking = false; }

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume on enabling: OnDrag ignores events until another
    // OnBeginDrag.
    m_dragging = false;
    velocity = {};
}

// Stops coasting content before a drag has begun. Content past an Elastic end still springs back,
// since that depends on the offset and not on velocity.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !content) return;
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    m_pointerStart = ScreenToView(eventData.pressPosition);
    m_contentStart = ContentPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || !content) return;
    Vector2 now = ContentPosition();
    // Computed from the start of the drag rather than added up per event, so resistance at the
    // ends leaves no lasting error and the content meets the finger again on the way back.
    Vector2 position = m_contentStart + (ScreenToView(eventData.position) - m_pointerStart);
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Offset measures from where the content is now, so it is given the planned move, not the
    // position.
    Vector2 offset = Offset(position - now);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 size = viewRect()->rect().size();
        // The offset has put the content exactly at its end; this lets part of the pull show
        // again. A pull of 100 gives an offset of -100, and subtracting Rubber's negative result
        // leaves the content about 43 past the end of a 200 view.
        position.x -= Rubber(offset.x, size.x);
        position.y -= Rubber(offset.y, size.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) return;
    Vector2 d = eventData.scrollDelta;
    // A plain wheel scrolls the only axis there is.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d = {0, -d.x};
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d = {-d.y, 0};
    // Wheel up (or right) shows what lies above (or to the right): the content moves the other way.
    Vector2 position =
        ContentPosition() + Vector2{horizontal ? -d.x : 0.f, vertical ? -d.y : 0.f} * scrollSensitivity;
    // An Elastic rect may be wheeled past its end here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += Offset(position - ContentPosition());
    SetContentPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}

float ScrollRect::NormalizedAxis(int axis) const {
    if (!content) return 0;
    Span2 b = ContentBounds();
    Rect view = viewRect()->rect();
    float hidden = (At(b.max, axis) - At(b.min, axis)) - At(view.size(), axis);
    // Content that fits has nothing to scroll, and dividing by hidden would fail at 0, so the
    // answer is just one end or the other.
    if (hidden <= 0) return At(view.min(), axis) > At(b.min, axis) ? 1.f : 0.f;
    // For a view of 0..100 and content at -50..250, hidden is 200 and the result is 50 / 200 =
    // 0.25.
    return (At(view.min(), axis) - At(b.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content) return;
    Span2 b = ContentBounds();
    Rect view = viewRect()->rect();
    float hidden = (At(b.max, axis) - At(b.min, axis)) - At(view.size(), axis);
    // The inverse of NormalizedAxis: 0.25 with 200 hidden puts the content's low edge 50 below the
    // view's. Values outside 0..1 are not clamped here.
    float delta = (At(view.min(), axis) - value * hidden) - At(b.min, axis);
    if (std::fabs(delta) < 1e-4f) return;
    Vector2 position = ContentPosition();
    At(position, axis) += delta;
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    // A paused clock gives no step to move by, and dt divides the drag velocity below.
    if (dt <= 0) return;
    Vector2 offset = Offset({});
    if (!m_dragging && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            float& speed = At(velocity, a);
            // The spring takes precedence over inertia on its axis and starts from the current
            // velocity, so a fling past the end slows and returns smoothly.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float target = At(position, a) + At(offset, a);
                if (std::fabs(At(offset, a)) < kSettled) {
                    At(position, a) = target;
                    speed = 0;
                    continue;
                }
                At(position, a) = SmoothDamp(At(position, a), target, speed, elasticity, dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0;
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is about 367 after half a second however many frames that took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0;
                At(position, a) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Cuts the planned move back to the end before it is applied, so the content is not placed
        // outside.
        if (movementType == MovementType::Clamped) position += Offset(position - ContentPosition());
        SetContentPosition(position);
    }
    Vector2 now = ContentPosition();
    if (!m_tracking) {  // the first frame with content only learns where it is
        m_tracking = true;
        m_previousPosition = now;
        return;
    }
    if (m_dragging && inertia) {
        Vector2 dragVelocity = (now - m_previousPosition) / dt;
        // Blends over several frames, 20% of the way at a dt of 0.02, so one jerky frame does not
        // set the release speed. Holding the pointer still lets the velocity fade before release.
        velocity = Vector2::Lerp(velocity, dragVelocity, Mathf::Clamp01(dt * 10.f));
    }
    if (now != m_previousPosition) {
        // Stored before the call, so content moved by a listener counts as a new change on the
        // next frame.
        m_previousPosition = now;
        onValueChanged.Invoke();
    }
}

}  // namespace engine
