#pragma once
// What lies under a screen point, topmost first: UI graphics (reverse draw order) above 2D colliders.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

class PointerRaycaster {
  public:
    /// UI graphics with raycastTarget on, then colliders under Camera::main() (higher renderer sortingOrder
    /// first, otherwise as Physics2D lists them: most recently enabled first).
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    /// The UI graphics part of RaycastAll.
    static std::vector<RaycastResult> RaycastUI(Vector2 screen);
    /// Whether the screen point is inside the graphic's rectangle and inside the viewport of every
    /// ScrollRect it is scrolled by. The point goes through world space into the rectangle's local units, so
    /// any canvas scale works.
    static bool Contains(const Graphic& graphic, Vector2 screen);
};

}  // namespace engine
