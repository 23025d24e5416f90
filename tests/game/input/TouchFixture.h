#pragma once
// Shared pieces of the input tests: the UI test player (camera, canvas) with a stage setting, touchable
// objects hit by the pointer as a UI image or a 2D collider, scripted gestures and callback recorders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/foundation/Callback.h"
#include "game/stage/GameSetting.h"
#include "tests/engine/ui/UiFixture.h"

namespace game::input_test {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// World width of 10 screen pixels under the default view: 10.8 units over 1080 pixels.
constexpr float kTenPx = 0.1f;

inline testing::AssertionResult Near(Vector3 actual, Vector3 expected) {
    constexpr float kEps = 1e-4f;
    if (std::abs(actual.x - expected.x) < kEps && std::abs(actual.y - expected.y) < kEps &&
        std::abs(actual.z - expected.z) < kEps)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

/// Keeps what each callback was called with; with a shared `order`, also "label:event" in call order.
struct Recorder {
    explicit Recorder(std::string label = {}, std::vector<std::string>* order = nullptr)
        : label(std::move(label)), order(order) {}

    std::string label;
    std::vector<std::string>* order;
    std::vector<Vector3> downs, drags, ups;

    Callback1<Vector3> Down() { return Into(downs, "down"); }
    Callback1<Vector3> Drag() { return Into(drags, "drag"); }
    Callback1<Vector3> Up() { return Into(ups, "up"); }

  private:
    Callback1<Vector3> Into(std::vector<Vector3>& values, const char* what) {
        return [this, &values, what](Vector3 v) {
            values.push_back(v);
            if (order) order->push_back(label + ":" + what);
        };
    }
};

/// How the pointer hits the touched object.
enum class Hit { Image, Collider };

class TouchFixture : public engine::ui_test::UiFixture {
  protected:
    TouchFixture() { setting = GameObject::Create("GameSetting")->AddComponent<GameSetting>(); }

    /// An object centred under `screen` that the pointer hits.
    GameObject* Touchable(Hit hit, Vector2 screen = kCentre) {
        if (hit == Hit::Image) return MakeImage("Touched", screen, {100, 100})->gameObject();
        GameObject* go = GameObject::Create("Touched");
        go->transform()->SetPosition(engine::Camera::ScreenToWorld(camera, Vector3(screen)));
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        return go;
    }

    /// Press at `from`, move through `path` one frame each, release where the pointer is.
    void Gesture(Vector2 from, const std::vector<Vector2>& path) {
        player.Press(from);
        player.Step();
        for (Vector2 p : path) {
            player.MoveTo(p);
            player.Step();
        }
        player.Release();
        player.Step();
    }

    /// The world point under `screen` through the main camera (the default view here).
    Vector3 World(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

    GameSetting* setting = nullptr;
};

}  // namespace game::input_test
