/*
 * Computes a UI rectangle and its local position from anchors, pivot and the parent's rectangle.
 * Nothing is cached: each call climbs the parents until one is not a RectTransform, so a parent's
 * resize shows at once.
 */
#include "engine/core/RectTransform.h"

namespace engine {

Vector2 RectTransform::ParentSize() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    // With a zero parent size the anchors add nothing, and the size is just sizeDelta.
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of 10, the width is 100 +
    // 10 = 110.
    Vector2 size = Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 lo = pr.min() + Vector2::Scale(anchorMin, pr.size());
    Vector2 hi = pr.min() + Vector2::Scale(anchorMax, pr.size());
    // The reference lies between the two anchor points at the pivot's fraction.
    return lo + Vector2::Scale(hi - lo, pivot);
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, m_z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    // Inverts localPosition(), so reading back gives p while the anchors and parent stay the same.
    anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    m_z = p.z;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::CopyLocalFrom(const Transform& other) {
    Transform::CopyLocalFrom(other);
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        anchoredPosition = r->anchoredPosition;
        sizeDelta = r->sizeDelta;
        m_z = r->m_z;
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    // Solves the size formula of rect() for sizeDelta.
    sizeDelta = size - Vector2::Scale(ParentSize(), anchorMax - anchorMin);
}

}  // namespace engine
