#pragma once
// The root of a UI tree. It keeps its RectTransform matched to the screen height: 1080 UI units high
// (the reference height), as wide as the screen's aspect makes that, centred on the camera, with the scale
// that makes the reference height fill the camera's view (0.01 for a view 10.8 world units high).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas : public Behaviour {
  public:
    /// The layout size in UI units; its height is matched to the screen.
    Vector2 referenceResolution{1920, 1080};
    /// Canvases and world renderers draw in rising sorting order; equal orders in hierarchy order.
    int sortingOrder = 0;
    /// The camera the canvas faces and follows; none: Camera::main().
    Ref<Camera> worldCamera;
    /// Screen pixels per UI unit, set by the layout.
    float scaleFactor = 1;

    /// The camera in use: worldCamera, else Camera::main() (may be nullptr: the default view).
    Camera* camera() const;
    /// False for a canvas inside another one: it keeps the layout its RectTransform gives it.
    bool isRootCanvas() const;
    /// Sizes, scales and places the RectTransform of a root canvas for the current screen and camera.
    void UpdateLayout();
    /// UpdateLayout on every enabled canvas (before hit tests and drawing).
    static void UpdateAll();
    /// The outermost Canvas on `go` or above it, or nullptr.
    static Canvas* RootCanvasOf(const GameObject* go);
    /// Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    static void Reflect(Fields<Canvas>& f);
    ~Canvas() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace engine
