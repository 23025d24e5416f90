#include "game/input/PressLift.h"

#include <algorithm>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {
using namespace engine;

namespace {
constexpr const char* kShadowArt = "art/ui/lift_shadow.svg";
// The shadow lies under the lower part of the picture and a little to the right, as from a light above left.
constexpr Vector2 kShadowSize{0.9f, 0.3f};
constexpr Vector2 kShadowAt{0.08f, -0.42f};
}  // namespace

void PressLift::Reflect(Fields<PressLift>& f) {
    f("liftScale", &PressLift::liftScale);
    f("liftTime", &PressLift::liftTime);
    f("shadow", &PressLift::shadow);
}

PressLift* PressLift::For(GameObject& go) {
    if (auto* lift = go.GetComponent<PressLift>()) return lift;
    return go.AddComponent<PressLift>();
}

void PressLift::OnPointerDown(PointerEventData&) { held = true; }

void PressLift::OnPointerUp(PointerEventData&) { held = false; }

// The object's own picture, or the first one under it (a character drawn by a child).
Graphic* PressLift::Picture() const {
    if (auto* own = GetComponent<Graphic>()) return own;
    return gameObject()->GetComponentInChildren<Graphic>();
}

void PressLift::LateUpdate() {
    if (!held && m_lift <= 0) return;
    const float step = liftTime > 0 ? Time::unscaledDeltaTime / liftTime : 1;
    m_lift = std::clamp(m_lift + (held ? step : -step), 0.f, 1.f);
    Graphic* picture = Picture();
    if (!picture) return;
    picture->drawScale = 1 + (liftScale - 1) * m_lift;
    PlaceShadow(*picture);
}

// A gesture cut off by hiding the object lets it settle at once.
void PressLift::OnDisable() {
    held = false;
    m_lift = 0;
    if (Graphic* picture = Picture()) picture->drawScale = 1;
    if (m_shadow) m_shadow->SetActive(false);
}

// The shadow is a sibling drawn just before the object, so that it lies under it wherever it is carried.
void PressLift::PlaceShadow(Graphic& picture) {
    RectTransform* rect = picture.rectTransform();
    GameObject* parent = gameObject()->parent();
    if (m_lift <= 0 || !rect || !parent) {
        if (m_shadow) m_shadow->SetActive(false);
        return;
    }
    if (!m_shadow) {
        if (!shadow) shadow = Sprite::Load(kShadowArt, nullptr);
        if (!shadow) return;
        GameObject* made = GameObject::Create(gameObject()->name + " Shadow", parent, true);
        auto* image = made->AddComponent<Image>();
        image->sprite = shadow;
        image->raycastTarget = false;
        m_shadow = made;
    }
    if (m_shadow->parent() != parent) m_shadow->transform()->SetParent(parent->transform(), false);
    const int at = transform()->GetSiblingIndex();
    const int shadowAt = m_shadow->transform()->GetSiblingIndex();
    if (shadowAt != at - 1) m_shadow->transform()->SetSiblingIndex(shadowAt < at ? at - 1 : at);
    m_shadow->SetActive(true);

    // Sized and placed from the picture's world frame, in the parent's units.
    const Vector2 size = rect->rect().size();
    const Vector3 worldScale = rect->lossyScale(), parentScale = parent->transform()->lossyScale();
    const Vector2 scale{parentScale.x != 0 ? worldScale.x / parentScale.x : 1,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : 1};
    auto* shadowRect = static_cast<RectTransform*>(m_shadow->transform());
    shadowRect->sizeDelta = {size.x * scale.x * kShadowSize.x, size.y * scale.y * kShadowSize.y};
    const float drop = 0.6f + 0.4f * m_lift;  // the shadow slides out as the thing rises
    const Vector3 centre = parent->transform()->InverseTransformPoint(rect->position());
    shadowRect->SetLocalPosition(
        centre + Vector3{size.x * scale.x * kShadowAt.x * drop, size.y * scale.y * kShadowAt.y, 0});
    if (auto* image = m_shadow->GetComponent<Image>()) image->color.a = m_lift;
}

}  // namespace game
