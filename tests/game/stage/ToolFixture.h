#pragma once
// Shared pieces of the tool and drag-event tests: the touch test player (camera, canvas, stage setting) with
// the project's physics layers, pieces the finger drags and the physics touches, finger gestures that
// leave the physics time to see the contact, sounds counted through a sound manager without sources, a
// touch target that shows a mark, an effect template and a clear-callback counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Settings.h"
#include "game/GameTypes.h"
#include "game/foundation/Effect.h"
#include "game/input/BaseTouchMove.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/EventBase.h"
#include "game/stage/TouchTarget.h"
#include "tests/game/input/TouchFixture.h"

namespace game::tool_test {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using input_test::Near;

/// World units per screen pixel under the default view.
constexpr float kPx = 0.01f;

class ToolFixture : public input_test::TouchFixture {
  protected:
    ToolFixture() {
        engine::Settings::Reset();  // the project's layers: "Trigger" objects touch "Target" objects
        RegisterTypes();
    }

    /// An inactive UI piece centred at `screen`: an image the pointer hits and a box trigger of its size.
    /// Add its components, then activate it (as a scene load does, fields are set before the hooks).
    GameObject* Piece(const std::string& name, Vector2 screen, Vector2 size = {100, 100},
                      GameObject* parent = nullptr) {
        GameObject* go = MakeImage(name, screen, size, parent)->gameObject();
        go->SetActive(false);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }

    /// Press at `from`, move to `to` in `segments` frames, then hold still a few frames for the physics.
    void Carry(Vector2 from, Vector2 to, int segments = 4) {
        player.Press(from);
        player.Step();
        for (int i = 1; i <= segments; ++i) {
            player.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(segments)));
            player.Step();
        }
        player.Step(3);
    }
    /// Moves the held finger on to `to` the same way.
    void MoveOn(Vector2 from, Vector2 to, int segments = 4) {
        for (int i = 1; i <= segments; ++i) {
            player.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(segments)));
            player.Step();
        }
        player.Step(3);
    }
    void Lift() {
        player.Release();
        player.Step();
    }

    /// A SoundEvent of `type` on `go`; each of its plays logs "No Sound Source" (the manager has none).
    SoundEvent* Sound(GameObject* go, SoundEvent::EventType type) {
        if (!SoundManager::IsInstance()) {
            GameObject* holder = GameObject::Create("SoundManager");
            holder->SetActive(false);
            holder->AddComponent<SoundManager>()->sourceCountMax = 0;
            holder->SetActive(true);
        }
        auto* sound = go->AddComponent<SoundEvent>();
        sound->clip = std::make_shared<engine::AudioClip>();
        sound->clip->length = 0.1f;
        sound->type = type;
        return sound;
    }
    int Plays() const { return capture.Count("No Sound Source"); }

    /// A TouchTarget on `go` that shows a hidden "Mark" when finished; returns the mark.
    GameObject* MarkOnFinish(GameObject* go) {
        GameObject* mark = GameObject::Create("Mark");
        auto* touchTarget = go->AddComponent<TouchTarget>();
        touchTarget->action = TargetAction::showObject;
        touchTarget->target = mark;
        mark->SetActive(false);
        return mark;
    }

    /// An effect template under the canvas whose particles last 0.5 s.
    GameObject* EffectTemplate() {
        GameObject* go = GameObject::Create("Sparkles", canvasObject);
        go->AddComponent<Effect>();
        GameObject::Create("Burst", go)->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
        return go;
    }

    /// Counts the clears of `event` and keeps the last reporter.
    void CountClears(EventBase* event) {
        event->SetClearCallback([this](EventBase* item) {
            ++clears;
            cleared = item;
        });
    }

    engine::LogCapture capture;
    int clears = 0;
    EventBase* cleared = nullptr;
};

}  // namespace game::tool_test
