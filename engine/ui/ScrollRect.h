#pragma once
// Scrolls a content rectangle inside a viewport by dragging: the content follows the pointer, keeps its
// velocity after release and slows down, and an Elastic rect lets the content be pulled past its ends and
// springs it back (in LateUpdate, on the unscaled clock). Positions are in the viewport's local units.
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    /// Unrestricted: no ends; Elastic: pulled past the ends with resistance, springs back; Clamped: stops.
    enum class MovementType { Unrestricted, Elastic, Clamped };
    friend std::span<const EnumEntry> EnumNames(MovementType);

    /// What scrolls.
    Ref<RectTransform> content;
    /// The visible window; none: the ScrollRect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring-back takes, roughly.
    float elasticity = 0.1f;
    /// Whether the content keeps moving after release.
    bool inertia = true;
    /// The share of velocity left after one second.
    float decelerationRate = 0.135f;
    /// Viewport units per wheel step.
    float scrollSensitivity = 1;
    /// Runs on each frame the content moved.
    Event onValueChanged;
    /// Content velocity in viewport units per second.
    Vector2 velocity;

    /// The viewport, or the ScrollRect's own RectTransform.
    RectTransform* viewRect() const;
    /// 0 with the content's left (bottom) edge at the viewport's, 1 with its right (top) edge at the
    /// viewport's.
    float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedAxis(1); }
    Vector2 normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }
    void SetNormalizedPosition(Vector2 value);
    /// Stops the inertia and spring motion.
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static void Reflect(Fields<ScrollRect>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Span2 {
        Vector2 min, max;
    };
    /// The content's rectangle in viewport units.
    Span2 ContentBounds() const;
    /// How far the content must move to sit inside its ends after moving by `delta` (0 when Unrestricted).
    Vector2 Offset(Vector2 delta) const;
    /// The content's pivot in viewport units, and moving it there.
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    Vector2 ScreenToView(Vector2 screen) const;
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float value);

    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    bool m_tracking = false;  // m_previousPosition holds a position of the content
};

}  // namespace engine
