#pragma once
// An orthographic 2D camera: the view is centred on the camera's world x, y and shows 2 × viewSize() world
// units from the bottom of the screen to the top; the width follows the screen's aspect.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class Camera : public Behaviour {
  public:
    /// Always drawn orthographic; the flag is kept for scene files.
    bool orthographic = true;
    /// Half the view height in world units (5.4: 10.8 units from bottom to top).
    float orthographicSize = 5.4f;
    /// World units of width the view always shows whole (0: none, only the height is kept). On a screen too
    /// narrow for it beside 2 × orthographicSize of height, the view grows taller instead of cutting the
    /// sides off.
    float fitWidth = 0;
    /// Cameras draw in rising depth; main() prefers the deepest.
    float depth = 0;
    /// What the screen is cleared to.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// The camera game code means by "the camera": among enabled cameras on active objects, the one with
    /// the largest depth; ties go to the one enabled first. nullptr when there is none.
    static Camera* main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    /// Screen pixels (origin bottom left) to world; the screen z is the distance in front of the camera
    /// (the camera looks down +z), so z 0 gives the camera's own depth.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World to screen pixels (origin bottom left); the result's z is the point's distance in front of the
    /// camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel.
    float worldUnitsPerPixel() const;
    /// Half the height the view shows on the current screen: orthographicSize, or more where fitWidth
    /// needs it.
    float viewSize() const;

    /// ScreenToWorldPoint through `camera`, or through the default view (at the origin, size 5.4) when
    /// `camera` is nullptr.
    static Vector3 ScreenToWorld(const Camera* camera, Vector3 screen);
    /// WorldToScreenPoint with the same default view.
    static Vector3 WorldToScreen(const Camera* camera, Vector3 world);
    /// `world` with x and y pulled inside what the view shows on the current screen; z stays.
    static Vector3 ClampToView(const Camera* camera, Vector3 world);
    /// Moves `transform` so that its position is inside the view; leaves it alone when it is inside.
    static void KeepInView(const Camera* camera, Transform& transform);

    static void Reflect(Fields<Camera>& f);
    ~Camera() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
