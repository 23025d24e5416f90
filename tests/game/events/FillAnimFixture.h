#pragma once
// Shared pieces of the fill, animation, fade and reward event tests: a headless run of 0.02 s frames (one
// physics step each, so contact times are exact), a camera and a canvas for taps, event objects the
// pointer and the tools hit, tool tips with trigger colliders, short sounds and a clear counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/system/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/foundation/Effect.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
#include "game/stage/EventBase.h"

namespace game::events_test {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using SoundType = SoundEvent::EventType;

class FillAnimFixture : public testing::Test {
  protected:
    static constexpr Vector2 kCentre{960, 540};
    static constexpr float kFrame = 0.02f;
    /// Far from everything: a tool parked here touches nothing.
    static constexpr Vector3 kAway{50, 50, 0};

    FillAnimFixture() {
        RegisterTypes();            // effect copies are made by type
        engine::Settings::Reset();  // the content folder's layers: Trigger touches Target
        camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        canvasObject = GameObject::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<engine::Canvas>();
        shortClip = std::make_shared<engine::AudioClip>();
        shortClip->length = 0.01f;  // over by the next frame, so a guarded sound can sound every frame
    }

    /// The world point at the centre of the screen, where the pointer presses.
    Vector3 Centre() const { return engine::Camera::ScreenToWorld(camera, Vector3(kCentre)); }

    /// An inactive object at the centre with a 2×2 box collider: the pointer and the tools hit it.
    /// Add the event, set its fields, then activate it.
    GameObject* EventObject(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(Centre());
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        return go;
    }
    /// An inactive UI image at the centre of the screen that takes the pointer.
    GameObject* ImageObject(const std::string& name) {
        GameObject* go = GameObject::Create(name, canvasObject, true);
        go->SetActive(false);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = {200, 200};
        rt->SetPosition(Centre());
        go->AddComponent<engine::Image>();
        return go;
    }
    /// A picture whose fill or colour the events change; it takes no pointer.
    engine::Image* Picture() {
        auto* image = GameObject::Create("Picture", canvasObject, true)->AddComponent<engine::Image>();
        image->raycastTarget = false;
        return image;
    }
    /// A tool tip: a trigger circle on the "Trigger" layer, parked away until moved.
    GameObject* Tip(const std::string& name = "Tip") {
        GameObject* go = GameObject::Create(name);
        go->layer = engine::Settings::LayerIndex("Trigger");
        go->transform()->SetPosition(kAway);
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.5f;
        circle->isTrigger = true;
        return go;
    }
    void MoveTo(GameObject* go, Vector3 world) { go->transform()->SetPosition(world); }

    /// Press and release at the centre, a frame each; notes the scaled time of the press.
    void Tap() {
        player.Press(kCentre);
        player.Step();
        tapTime = engine::Time::time;
        player.Release();
        player.Step();
    }
    /// Frames until the scaled time reaches `seconds` after `from`.
    void RunUntil(float from, float seconds) {
        while (engine::Time::time < from + seconds - 1e-4f) player.Step();
    }

    /// A sound of `type` on `go` with the short clip.
    SoundEvent* AddSound(GameObject* go, SoundType type) {
        auto* sound = go->AddComponent<SoundEvent>();
        sound->clip = shortClip;
        sound->type = type;
        return sound;
    }
    /// The index the next effect play gets: its change counts the plays.
    static int Plays() { return SoundManager::instance()->playIndex; }

    /// A clip of `length` seconds that moves the child "Leaf" of its object along x by its own time, so the
    /// pose shows where the clip stands.
    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->tracks.push_back(
            {"Leaf", "localPosition.x", engine::AnimationCurve::Linear(0, 0, length, length)});
        return clip;
    }
    /// An Animation on `go` (with its child "Leaf") holding `clip` as its default, not playing by itself.
    static engine::Animation* AddAnimation(GameObject* go, std::shared_ptr<engine::AnimationClip> clip) {
        GameObject::Create("Leaf", go);
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->clip = std::move(clip);
        return anim;
    }
    /// The clip time the pose of `anim`'s object shows (as last sampled).
    static float Pose(const engine::Animation* anim) {
        return anim->gameObject()->transform()->Find("Leaf")->localPosition().x;
    }
    /// An effect template of one 0.5 s particle system, under a holder.
    static GameObject* EffectTemplate() {
        GameObject* go = GameObject::Create("Sparkles", GameObject::Create("Effects"));
        go->AddComponent<Effect>();
        GameObject::Create("Burst", go)->AddComponent<engine::ParticleSystem>()->duration = 0.5f;
        return go;
    }

    /// A clear callback that counts its calls and notes the scaled time of the last one.
    Callback1<EventBase*> CountClears(EventBase* expected) {
        return [this, expected](EventBase* event) {
            EXPECT_EQ(event, expected);
            ++clears;
            clearTime = engine::Time::time;
        };
    }

    engine::Player player{engine::Player::Options{kFrame}};
    engine::Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    std::shared_ptr<engine::AudioClip> shortClip;
    int clears = 0;
    float clearTime = -1;
    float tapTime = -1;
};

}  // namespace game::events_test
