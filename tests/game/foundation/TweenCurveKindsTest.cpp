// Each kind of tween captures its property at play, applies the curve's factor to it and restores it;
// positions, scales and rotations clamp the factor, colours and text alpha follow a curve that overshoots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/TweenCurveMeshColor.h"
#include "game/foundation/TweenCurvePosition.h"
#include "game/foundation/TweenCurveRotation.h"
#include "game/foundation/TweenCurveScale.h"
#include "game/foundation/TweenCurveScreenPositionUI.h"
#include "game/foundation/TweenCurveScreenPositionWorld.h"
#include "game/foundation/TweenCurveSpriteColor.h"
#include "game/foundation/TweenCurveUIColor.h"
#include "game/foundation/TweenCurveUITextAlpha.h"

namespace {
using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Values = std::vector<float>;

Values Of(Vector3 v) { return {v.x, v.y, v.z}; }
Values Of(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Values Of(Color c) { return {c.r, c.g, c.b, c.a}; }

// The start colour differs from both ends of the tween, so a restored colour cannot be mistaken
// for the first or last tweened one.
constexpr Color kStart{0.5f, 0.5f, 0.5f, 1}, kFrom{1, 0, 0, 1}, kTo{0, 0, 1, 0};

// Serves tweens whose renderer has a public colour field. No target is set, so the tween works on
// the renderer of its own object.
template <class Tween, class Renderer>
TweenCurve* ColorTween(GameObject* go) {
    go->AddComponent<Renderer>()->color = kStart;
    auto* t = go->AddComponent<Tween>();
    t->From = kFrom;
    t->To = kTo;
    return t;
}

engine::Camera* CameraAt(Vector3 p) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(p);
    return go->AddComponent<engine::Camera>();
}

// Clears the target explicitly, because without that a kind would play on its own object. As a
// template it gives each table row a plain function pointer for its own tween type.
template <class Tween>
TweenCurve* Untargeted(GameObject* go) {
    auto* t = go->AddComponent<Tween>();
    t->target = nullptr;
    return t;
}

// One row of the table that both loops below run through. A new kind of tween is covered by adding
// a row.
struct Kind {
    const char* name;
    // Puts the tween on `go` with From and To set, its property at `start`.
    std::function<TweenCurve*(GameObject*)> make;
    std::function<Values(GameObject*)> read;
    // Vectors, quaternions and colours are all flattened to lists of floats, so one comparison
    // serves every kind. `half` is the value at factor 0.5.
    Values start, half, over;  // over: the value at factor 1.5
    bool restores;             // Stop(true) puts `start` back
    TweenCurve* (*untargeted)(GameObject*);
};

std::vector<Kind> Kinds() {
    // The parent at x 100 keeps the two spaces apart: local (1, 2, 3) is world (101, 2, 3), so a
    // tween working in the wrong space would be off by 100.
    auto parented = [](GameObject* go) {
        go->transform()->SetParent(GameObject::Create("Parent")->transform());
        go->transform()->parent()->SetPosition({100, 0, 0});
        go->transform()->SetLocalPosition({1, 2, 3});
    };
    return {
        {"PositionWorld",
         [=](GameObject* go) {
             parented(go);
             // Replaces the local position just set: the world position becomes (1, 2, 3), which
             // is local (-99, 2, 3) under the parent.
             go->transform()->SetPosition({1, 2, 3});
             auto* t = go->AddComponent<TweenCurvePosition>();
             // From keeps its default of zero, so halfway is (5, 10, 15). At factor 1.5 the clamp
             // holds the position at To.
             t->To = {10, 20, 30};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->position()); },
         {1, 2, 3},
         {5, 10, 15},
         {10, 20, 30},
         true,
         &Untargeted<TweenCurvePosition>},
        {"PositionLocal",
         [=](GameObject* go) {
             parented(go);
             auto* t = go->AddComponent<TweenCurvePosition>();
             // Makes the tween read, move and restore the position relative to the parent, which
             // is also what this row reads back.
             t->isLocal = true;
             t->To = {10, 20, 30};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->localPosition()); },
         {1, 2, 3},
         {5, 10, 15},
         {10, 20, 30},
         true,
         &Untargeted<TweenCurvePosition>},
        {"Scale",
         [](GameObject* go) {
             auto* t = go->AddComponent<TweenCurveScale>();
             // From is not the object's own scale of 1, so the halfway value (3, 4, 5) shows that
             // the tween runs from From and not from the captured scale.
             t->From = {2, 2, 2};
             t->To = {4, 6, 8};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->localScale()); },
         {1, 1, 1},
         {3, 4, 5},
         {4, 6, 8},
         true,
         &Untargeted<TweenCurveScale>},
        {"Rotation",
         [](GameObject* go) {
             go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10));
             auto* t = go->AddComponent<TweenCurveRotation>();
             // The path runs from 0 to 90 degrees about z, so halfway is 45. The 10 degrees set
             // above play no part until the restore.
             t->To = {0, 0, 90};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->localRotation()); }, Of(Quaternion::Euler(0, 0, 10)),
         Of(Quaternion::Euler(0, 0, 45)), Of(Quaternion::Euler(0, 0, 90)), true,
         &Untargeted<TweenCurveRotation>},
        {"MeshColor",
         [](GameObject* go) {
             auto* r = go->AddComponent<engine::MeshRenderer>();
             r->material = std::make_shared<engine::Material>();
             r->material->color = kStart;
             auto* t = go->AddComponent<TweenCurveMeshColor>();
             // Colours are not clamped: at factor 1.5 red is 1 + 1.5 * (0 - 1) = -0.5 and blue is
             // 1.5, outside the usual range of 0 to 1.
             t->From = kFrom;
             t->To = kTo;
             return t;
         },
         [](GameObject* go) { return Of(go->GetComponent<engine::MeshRenderer>()->color()); },
         Of(kStart),
         {0.5f, 0, 0.5f, 0.5f},
         {-0.5f, 0, 1.5f, -0.5f},
         true,
         &Untargeted<TweenCurveMeshColor>},
        {"SpriteColor",
         &ColorTween<TweenCurveSpriteColor, engine::SpriteRenderer>,
         [](GameObject* go) { return Of(go->GetComponent<engine::SpriteRenderer>()->color); },
         Of(kStart),
         {0.5f, 0, 0.5f, 0.5f},
         {-0.5f, 0, 1.5f, -0.5f},
         true,
         &Untargeted<TweenCurveSpriteColor>},
        {"UIColor",
         &ColorTween<TweenCurveUIColor, engine::Image>,
         [](GameObject* go) { return Of(go->GetComponent<engine::Image>()->color); },
         Of(kStart),
         {0.5f, 0, 0.5f, 0.5f},
         {-0.5f, 0, 1.5f, -0.5f},
         true,
         &Untargeted<TweenCurveUIColor>},
        {"UITextAlpha",
         [](GameObject* go) {
             go->AddComponent<engine::Text>()->color = {0.2f, 0.4f, 0.6f, 0.8f};
             auto* t = go->AddComponent<TweenCurveUITextAlpha>();
             // From is 0 by default, so alpha is 0.3 at factor 0.5 and overshoots to 0.9 at 1.5.
             // Red, green and blue stay as they were, and the original alpha 0.8 returns on
             // restore.
             t->To = 0.6f;
             return t;
         },
         [](GameObject* go) { return Of(go->GetComponent<engine::Text>()->color); },
         {0.2f, 0.4f, 0.6f, 0.8f},
         {0.2f, 0.4f, 0.6f, 0.3f},
         {0.2f, 0.4f, 0.6f, 0.9f},
         true,
         &Untargeted<TweenCurveUITextAlpha>},
        // One pixel is 0.01 world units; the screen centre (960, 540) is the camera's x, y; the screen z is
        // the distance in front of the camera at z -10.
        {"ScreenPositionUI",
         [](GameObject* go) {
             // A place off the tween's path. The row expects no restore, so after Stop(true) the
             // object must still be at the last tweened point and not back here.
             go->transform()->SetPosition({7, 7, 7});
             auto* t = go->AddComponent<TweenCurveScreenPositionUI>();
             t->SetCamera(CameraAt({0, 0, -10}));
             t->SetTarget(go);
             t->From = {960, 540, 0};
             // The end is 200 pixels right of and above the centre, which is 2 world units, and
             // halfway is 1. The distance runs from 0 to 4, so z is -10 + 2 = -8 halfway and -10 +
             // 4 = -6 at the end.
             t->To = {1160, 740, 4};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->position()); },
         {7, 7, 7},
         {1, 1, -8},
         {2, 2, -6},
         false,
         &Untargeted<TweenCurveScreenPositionUI>},
        {"ScreenPositionWorld",
         [](GameObject* go) {
             go->transform()->SetPosition({7, 7, 7});
             auto* t = go->AddComponent<TweenCurveScreenPositionWorld>();
             // This kind converts through the second camera, so the first may be null here.
             t->SetCamera(nullptr, CameraAt({0, 0, -10}));
             t->SetTarget(go);
             t->From = {960, 540, 0};
             // Same screen path as the UI kind, but the screen z of 4 has no effect: the object
             // stays on the plane z = 0.
             t->To = {1160, 740, 4};
             return t;
         },
         [](GameObject* go) { return Of(go->transform()->position()); },
         {7, 7, 7},
         {1, 1, 0},
         {2, 2, 0},
         false,
         &Untargeted<TweenCurveScreenPositionWorld>},
    };
}

// The size check returns from this helper alone, which keeps the loop from reading past the
// shorter list; the calling test goes on.
void ExpectValues(const Values& actual, const Values& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " [" << i << "]";
}

class TweenCurveKindsTest : public testing::Test {
  protected:
    engine::Player player;
};

TEST_F(TweenCurveKindsTest, EachKindCapturesAppliesTheFactorAndRestores) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        GameObject* go = GameObject::Create(k.name);
        TweenCurve* t = k.make(go);
        // Doubles the curve time, so 0.25 gives the factor 0.5 and 0.75 gives 1.5.
        t->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
        ExpectValues(k.read(go), k.start, "before play");
        t->Play(true);
        player.StepWith(0.25f);
        ExpectValues(k.read(go), k.half, "factor 0.5");
        // The curve time is now 0.75, still before the last key at 1, so the tween is running when
        // Stop(true) is called.
        player.StepWith(0.5f);
        ExpectValues(k.read(go), k.over, "factor 1.5");
        t->Stop(true);
        // The two screen position kinds stay where the tween left them; the other kinds return to
        // the value captured at play.
        ExpectValues(k.read(go), k.restores ? k.start : k.over, "after Stop(true)");
    }
}

TEST_F(TweenCurveKindsTest, WithoutATargetAKindRefusesToPlayAndItsRollbackDoesNothing) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        // The object is new and has no renderer or text, so there is nothing for the tween to fall
        // back on.
        TweenCurve* t = k.untargeted(GameObject::Create(k.name));
        int stops = 0;
        t->SetStopCallback([&stops] { ++stops; });
        // Asks for a return to the origin on every stop, so the refused play also goes through the
        // rollback with no target to write to.
        t->rollbackOrigin = true;
        t->Play(true);
        EXPECT_FALSE(t->isPlay());
        EXPECT_EQ(stops, 1) << "it was playing for a moment";
        player.Step(3);
        EXPECT_FALSE(t->isPlay());
    }
}

TEST_F(TweenCurveKindsTest, TheMeshColourChangesOnlyTheRenderersOwnMaterial) {
    // Held by the test and by both renderers, so a change to the shared material would show in the
    // last two checks before the stop.
    auto shared = std::make_shared<engine::Material>();
    shared->color = kStart;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<engine::MeshRenderer>()->material = shared;
    b->AddComponent<engine::MeshRenderer>()->material = shared;
    auto* t = a->AddComponent<TweenCurveMeshColor>();
    t->To = kTo;
    t->Play(true);
    // Two seconds run past the end of the curve, so the final factor of 1 is applied and the tween
    // stops by itself.
    player.StepWith(2);
    ExpectValues(Of(a->GetComponent<engine::MeshRenderer>()->color()), Of(kTo), "tweened");
    ExpectValues(Of(shared->color), Of(kStart), "the shared material");
    ExpectValues(Of(b->GetComponent<engine::MeshRenderer>()->color()), Of(kStart), "the other renderer");
    // The tween is already idle here, and Stop(true) still puts back the colour captured at play.
    t->Stop(true);
    ExpectValues(Of(a->GetComponent<engine::MeshRenderer>()->color()), Of(kStart), "restored");
}

TEST_F(TweenCurveKindsTest, TheTextAlphaKeepsTheColourCapturedAtPlay) {
    GameObject* go = GameObject::Create("Label", nullptr, true);
    auto* text = go->AddComponent<engine::Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    auto* t = go->AddComponent<TweenCurveUITextAlpha>();
    t->Play(true);
    text->color = {1, 0, 0, 1};  // recoloured while fading
    // Each frame writes the whole colour, made of the captured red, green and blue and the alpha
    // of the moment, so the recolouring above is overwritten. Alpha is halfway from 0 to 1.
    player.StepWith(0.5f);
    ExpectValues(Of(text->color), {0.2f, 0.4f, 0.6f, 0.5f}, "the captured red, green and blue");
}

}  // namespace
