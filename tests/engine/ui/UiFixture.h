#pragma once
// Shared pieces of the UI tests: a player with a camera and a canvas on the default 1920×1080 screen, images
// placed by their centre in screen pixels, and a component that logs every pointer event it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace engine::ui_test {

/// Logs "label:event" for every pointer event (label: the object's name).
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    std::vector<std::string>* log = nullptr;
    PointerEventData last;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("beginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("endDrag", e); }

  private:
    void Note(const char* what, PointerEventData& e) {
        last = e;
        if (log) log->push_back(name() + ":" + what);
    }
};

/// Only presses and releases: an object that cannot be dragged.
class PressProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(name() + ":up"); }
};

class UiFixture : public testing::Test {
  protected:
    static constexpr Vector2 kCentre{960, 540};

    UiFixture() {
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        canvasObject = GameObject::Create("Canvas", nullptr, true);
        canvas = canvasObject->AddComponent<Canvas>();
    }

    /// A child of `parent` (default: the canvas) whose centre is at `screen` pixels, `size` UI units big.
    GameObject* Rect(const std::string& name, Vector2 screen, Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject, true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->sizeDelta = size;
        rt->SetPosition(Camera::ScreenToWorld(camera, Vector3(screen)));
        return go;
    }
    Image* MakeImage(const std::string& name, Vector2 screen, Vector2 size, GameObject* parent = nullptr) {
        return Rect(name, screen, size, parent)->AddComponent<Image>();
    }
    template <class Probe = PointerProbe>
    Probe* Watch(GameObject* go) {
        auto* p = go->AddComponent<Probe>();
        p->log = &log;
        return p;
    }

    Player player;
    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace engine::ui_test
