#pragma once
// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle, in UI units.
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
  public:
    /// Anchors, as fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point the object turns and scales about, as a fraction of its own rectangle.
    Vector2 pivot{0.5f, 0.5f};
    /// Position of the pivot relative to the anchors' reference point.
    Vector2 anchoredPosition;
    /// Size beyond the anchors' span.
    Vector2 sizeDelta{100, 100};

    /// The rectangle in local units, relative to the pivot.
    Rect rect() const;
    /// Local position: derived from the anchors in the parent's rectangle; z is kept as given.
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;
    /// The four corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Sets the size along both axes, keeping the anchors.
    void SetSizeWithCurrentAnchors(Vector2 size);
    void CopyLocalFrom(const Transform& other) override;

  private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    float m_z = 0;
};

}  // namespace engine
