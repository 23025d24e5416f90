#pragma once
// The root of a UI tree. It keeps its RectTransform covering the screen, centred on the camera, with the
// scale that makes it fill the camera's view (0.01 for a view 10.8 world units high and 1080 UI units). By
// default its height is the reference height and its width follows the screen's aspect; fitted, the whole
// reference area stays inside and the rect reaches past it on the side the screen's shape leaves over.
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas : public Behaviour {
  public:
    /// MatchHeight: the reference height fills the screen's height (the sides of the reference area may
    /// be cut off on narrow screens). FitInside: the reference area fits wholly inside the screen, matching
    /// the screen's smaller side.
    enum class ScaleMode { MatchHeight, FitInside };
    friend std::span<const EnumEntry> EnumNames(ScaleMode);

    /// The layout size in UI units.
    Vector2 referenceResolution{1920, 1080};
    ScaleMode scaleMode = ScaleMode::MatchHeight;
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
