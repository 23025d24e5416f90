#pragma once
// Finds which selectable object (a collider on the "Select" layer) the finger went down on, through an
// InputManager; a tap keeps the selection, a longer press lets it go when the finger comes up.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/render/Camera.h"
#include "game/foundation/Callback.h"

namespace game {

class InputManager;
class TouchToPoint;

class TouchMoveController : public engine::Behaviour {
  public:
    /// Turns the finger's screen position into world space (the default view when none).
    engine::Ref<engine::Camera> uiCamera;
    /// The manager whose callbacks feed this controller (added at creation when none is set).
    engine::Ref<InputManager> inputManager;
    /// Held for the holder; not called.
    Callback clearCallbck;
    /// The pointer was over a UI element during the current press.
    bool UISelect = false;
    /// Unscaled seconds since start-up when the finger went down.
    float touchDownTime = 0;
    /// The finger's last world position.
    engine::Vector3 prevTouchPos;
    /// The selectable object last pressed, or none.
    engine::Ref<engine::GameObject> currentSelectObject;
    bool touchSelect = false;
    /// The TouchToPoint events among the active objects here and below, found at creation.
    std::vector<engine::Ref<TouchToPoint>> itemList;

    /// Stores clearCallbck.
    void SetCallback(Callback finish);
    /// Sets uiCamera.
    void SetCamera(engine::Camera* cam);

    static void Reflect(engine::Fields<TouchMoveController>& f);

  protected:
    /// Takes or adds the InputManager, registers the finger handlers and collects itemList.
    void Awake() override;

  private:
    void OnTouch1Down(engine::Vector2 p);
    void OnTouch1Up(engine::Vector2 p);
    void OnTouch1Move(engine::Vector2 p);
    void TestUI();
    engine::Vector3 WorldPoint(engine::Vector2 p) const;
};

}  // namespace game
