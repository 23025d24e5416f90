/*
 * Checks how a touch on an image or a collider reaches the holders registered with a
 * BaseTouchMove, and how the object follows the finger once SetUseMove was called. The player
 * plays the gestures, recorders collect what the holders were told, and the results are compared
 * with positions computed from the camera. Downs and ups are given in screen pixels but drags in
 * world units, so the expected drags depend on the camera's view height. The later suites repeat
 * the dragging in several window shapes, where a following object's centre must stay on screen
 * while the holders still get the finger's full movement.
 */
#include "game/input/BaseTouchMove.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/system/Screen.h"
#include "tests/game/input/TouchFixture.h"

namespace game::input_test {
namespace {
using engine::Camera;

struct DragCase {
    const char* name;
    Hit hit;
    bool useMove;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class BaseTouchMoveDragTest : public TouchFixture, public testing::WithParamInterface<DragCase> {};

// The finger goes from x 500 to 510 to 530, steps of 10 and 20 pixels, so the drags are kTenPx and
// 2 * kTenPx. Each is measured from the previous point, not from the down.
TEST_P(BaseTouchMoveDragTest, ScreenPointsAtDownAndUpWorldMovementAtDrag) {
    GameObject* go = Touchable(GetParam().hit, {500, 500});
    auto* move = go->AddComponent<BaseTouchMove>();
    if (GetParam().useMove) move->SetUseMove();
    Recorder r;
    move->SetCallback(r.Down(), r.Drag(), r.Up());
    // Read before the gesture, since a following object has moved by the time it is compared.
    Vector3 start = go->transform()->position();

    Gesture({500, 500}, {{510, 500}, {530, 500}});

    ASSERT_EQ(r.downs.size(), 1u);
    EXPECT_TRUE(Near(r.downs[0], {500, 500, 0}));
    // Each drag carries the movement since the last down or drag, in world units.
    ASSERT_EQ(r.drags.size(), 2u);
    EXPECT_TRUE(Near(r.drags[0], {kTenPx, 0, 0}));
    EXPECT_TRUE(Near(r.drags[1], {2 * kTenPx, 0, 0}));
    ASSERT_EQ(r.ups.size(), 1u);
    EXPECT_TRUE(Near(r.ups[0], {530, 500, 0}));
    // The last finger position is kept in world units whether or not the object follows.
    EXPECT_TRUE(Near(move->prevPos, World({530, 500})));
    // The sum of both drags, 10 + 20 = 30 pixels. Without following, the object must not move at
    // all.
    Vector3 moved = GetParam().useMove ? Vector3{3 * kTenPx, 0, 0} : Vector3{};
    EXPECT_TRUE(Near(go->transform()->position(), start + moved));
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseTouchMoveDragTest,
                         testing::Values(DragCase{"ImageStill", Hit::Image, false},
                                         DragCase{"ImageFollows", Hit::Image, true},
                                         DragCase{"ColliderStill", Hit::Collider, false},
                                         DragCase{"ColliderFollows", Hit::Collider, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using BaseTouchMoveTest = TouchFixture;

TEST_F(BaseTouchMoveTest, StartsStillWithEmptyLists) {
    auto* move = Touchable(Hit::Image)->AddComponent<BaseTouchMove>();
    EXPECT_FALSE(move->useMove);
    EXPECT_EQ(move->prevPos, Vector3{});
    EXPECT_TRUE(move->touchDownCallback.empty());
    EXPECT_TRUE(move->touchDragCallback.empty());
    EXPECT_TRUE(move->touchUpCallback.empty());
    move->SetUseMove();
    EXPECT_TRUE(move->useMove);
}

TEST_F(BaseTouchMoveTest, HoldersAreCalledInRegistrationOrder) {
    auto* move = Touchable(Hit::Image, {500, 500})->AddComponent<BaseTouchMove>();
    std::vector<std::string> order;
    Recorder first("first", &order), second("second", &order);
    move->SetCallback(first.Down(), first.Drag(), first.Up());
    move->SetCallback(second.Down(), second.Drag(), second.Up());

    Gesture({500, 500}, {{510, 500}});

    EXPECT_EQ(order, (std::vector<std::string>{"first:down", "second:down", "first:drag", "second:drag",
                                               "first:up", "second:up"}));
    // Both holders get the same movement: calling the first does not use it up for the second.
    ASSERT_EQ(second.drags.size(), 1u);
    EXPECT_TRUE(Near(second.drags[0], first.drags[0]));
}

TEST_F(BaseTouchMoveTest, NoneIsNotRegistered) {
    auto* move = Touchable(Hit::Image, {500, 500})->AddComponent<BaseTouchMove>();
    Recorder r;
    // A null callback is left out of its list, while the valid one from the same call is still
    // stored. The gesture below therefore passes a down and a drag with nothing to call.
    move->SetCallback(nullptr, nullptr, r.Up());
    EXPECT_TRUE(move->touchDownCallback.empty());
    EXPECT_TRUE(move->touchDragCallback.empty());
    EXPECT_EQ(move->touchUpCallback.size(), 1u);

    Gesture({500, 500}, {{510, 500}});
    ASSERT_EQ(r.ups.size(), 1u);
    EXPECT_TRUE(Near(r.ups[0], {510, 500, 0}));
}

TEST_F(BaseTouchMoveTest, ConvertsThroughTheStageCamera) {
    // A stage camera that is not the main one: twice the view height, moved off the origin.
    Camera* stageCamera = GameObject::Create("Stage Camera")->AddComponent<Camera>();
    stageCamera->depth = -1;
    stageCamera->orthographicSize = 10.8f;
    stageCamera->transform()->SetPosition({3, -2, -10});
    setting->camera = stageCamera;
    // Guards the premise of the test. If the stage camera were also the main one, converting
    // through the wrong camera would go unnoticed.
    ASSERT_EQ(Camera::main(), camera);

    GameObject* go = Touchable(Hit::Image, {500, 500});
    auto* move = go->AddComponent<BaseTouchMove>();
    move->SetUseMove();
    Recorder r;
    move->SetCallback(r.Down(), r.Drag(), r.Up());
    Vector3 start = go->transform()->position();

    // Played step by step instead of with Gesture, so that prevPos can be looked at between the
    // down and the drag.
    player.Press({500, 500});
    player.Step();
    EXPECT_TRUE(Near(move->prevPos, stageCamera->ScreenToWorldPoint({500, 500, 0})));
    EXPECT_FLOAT_EQ(move->prevPos.z, -10) << "the camera's own depth";
    // The same pixel gives another world point through the fixture's camera, so the match above
    // cannot be a coincidence.
    EXPECT_FALSE(Near(move->prevPos, World({500, 500})));
    player.MoveTo({510, 500});
    player.Step();
    player.Release();
    player.Step();

    ASSERT_EQ(r.drags.size(), 1u);
    // With twice the view height, each pixel covers twice the world distance, so 10 pixels give 2
    // * kTenPx. The camera's offset shows in prevPos but cancels out here, because a drag is a
    // difference of two points.
    EXPECT_TRUE(Near(r.drags[0], {2 * kTenPx, 0, 0}));
    EXPECT_TRUE(Near(go->transform()->position(), start + Vector3{2 * kTenPx, 0, 0}));
}

// The window's shape: what the view shows changes with it.
struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BaseTouchMoveInViewTest : public TouchFixture, public testing::WithParamInterface<Shape> {
  protected:
    // Runs after the TouchFixture part is built and before the test body, so everything the test
    // places already uses the window's new size.
    BaseTouchMoveInViewTest() { engine::Screen::SetResolution(GetParam().width, GetParam().height); }
    // Divides as floats, so an odd size would keep its half pixel. A 1920x1080 window gives (960,
    // 540).
    Vector2 Middle() const {
        return {static_cast<float>(GetParam().width) / 2, static_cast<float>(GetParam().height) / 2};
    }
    /// An object under the middle of the screen that follows the finger.
    GameObject* Follower(Hit hit) {
        GameObject* go = Touchable(hit, Middle());
        go->AddComponent<BaseTouchMove>()->SetUseMove();
        return go;
    }
    static Vector3 OnScreen(const GameObject* go) {
        return Camera::WorldToScreen(Camera::main(), go->transform()->position());
    }
    // Judges the centre only; the rest of the object may reach past the edge. The small margin is
    // there because a centre held exactly on the edge can come out a fraction of a pixel beyond it
    // after the conversion to world units and back.
    static testing::AssertionResult InView(const GameObject* go) {
        const Vector3 s = OnScreen(go);
        const float w = static_cast<float>(engine::Screen::width()),
                    h = static_cast<float>(engine::Screen::height());
        constexpr float kEps = 0.01f;
        if (s.x >= -kEps && s.x <= w + kEps && s.y >= -kEps && s.y <= h + kEps)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "centre at (" << s.x << ", " << s.y << ") on a " << w << "x" << h << " screen";
    }
};

TEST_P(BaseTouchMoveInViewTest, DraggedFarPastAnEdgeItsCentreStaysOnScreen) {
    // The widest window is 2400 pixels, so even half of 6000 from the middle is outside every
    // shape. The object is thus already held at the edge after the first move, and the second
    // pushes further the same way. The last entry passes two edges at once.
    const Vector2 far[] = {{6000, 0}, {-6000, 0}, {0, 6000}, {0, -6000}, {-6000, 6000}};
    // A deque keeps its elements in place when it grows, so the callbacks made from earlier
    // recorders stay valid. A vector could move them.
    std::deque<Recorder> recorders;  // as long as the relays that call them
    for (Hit hit : {Hit::Image, Hit::Collider})
        for (Vector2 away : far) {
            GameObject* go = Follower(hit);
            // Holding the object in view may change x and y only, so its depth is compared at the
            // end.
            const float startZ = go->transform()->position().z;
            Recorder& r = recorders.emplace_back();
            go->GetComponent<BaseTouchMove>()->SetCallback(nullptr, r.Drag(), nullptr);
            Gesture(Middle(), {Middle() + away * 0.5f, Middle() + away});
            EXPECT_TRUE(InView(go)) << away.x << "," << away.y;
            // Held at the edge it passed, and still where the finger took it along the other axis.
            const Vector3 s = OnScreen(go);
            // Gives the expected screen coordinate along one axis: the far side for a positive
            // way, 0 for a negative one, the middle for none. In a 1920x1080 window, (-6000, 6000)
            // gives (0, 1080).
            const auto edge = [](float way, float size, float middle) {
                return way > 0 ? size : way < 0 ? 0.f : middle;
            };
            EXPECT_NEAR(s.x, edge(away.x, static_cast<float>(GetParam().width), Middle().x), 0.01f);
            EXPECT_NEAR(s.y, edge(away.y, static_cast<float>(GetParam().height), Middle().y), 0.01f);
            EXPECT_FLOAT_EQ(go->transform()->position().z, startZ);
            // The holders still hear how far the finger went.
            ASSERT_EQ(r.drags.size(), 2u);
            // For (6000, 0) this is the world length of 3000 pixels, although the object itself
            // was stuck at the edge during that move.
            EXPECT_TRUE(Near(r.drags[1], World(Middle() + away) - World(Middle() + away * 0.5f)));
        }
}

TEST_P(BaseTouchMoveInViewTest, AWindowMadeNarrowerWhileItIsHeldPullsItBackIn) {
    GameObject* go = Follower(Hit::Collider);
    // Near the top right corner, then the window narrows under the still finger.
    const Vector2 corner{static_cast<float>(GetParam().width) - 20,
                         static_cast<float>(GetParam().height) - 20};
    player.Press(Middle());
    player.Step();
    player.MoveTo(corner);
    player.Step();
    // Still 20 pixels inside both edges, so the object sits exactly under the finger and nothing
    // has held it back yet.
    EXPECT_NEAR(OnScreen(go).x, corner.x, 0.01f);
    EXPECT_NEAR(OnScreen(go).y, corner.y, 0.01f);
    // Half as wide: the view loses a quarter of its width on each side.
    engine::Screen::SetResolution(GetParam().width / 2, GetParam().height);
    // The finger has not moved, so the object must be pulled in while it is merely held, without
    // waiting for a drag.
    player.Step();
    EXPECT_TRUE(InView(go));
    // From 1920 wide, the object was 1900 - 960 = 940 pixels right of the middle. In the 960 wide
    // window that would be 480 + 940 = 1420, so it is held at the right edge, 960.
    EXPECT_NEAR(OnScreen(go).x, static_cast<float>(GetParam().width / 2), 0.01f);
    player.Release();
    player.Step();
    EXPECT_TRUE(InView(go));
}

TEST_F(BaseTouchMoveTest, AnObjectLeftAloneOrNotFollowingIsNotPulledIn) {
    // Placed outside by the scene: only the finger's objects are kept in view.
    GameObject* still = Touchable(Hit::Collider, {500, 500});
    still->AddComponent<BaseTouchMove>();
    GameObject* parked = Touchable(Hit::Collider, {500, 500});
    parked->AddComponent<BaseTouchMove>()->SetUseMove();
    // Moved away before the press, so the gesture meets only `still`. `parked` would follow a
    // finger, but none ever takes it.
    parked->transform()->SetPosition({40, 0, 0});
    // Ends far outside the window, where a following object would have been held at the edge.
    // `still` never asked to follow, so it stays put.
    Gesture({500, 500}, {{8000, 500}});
    EXPECT_TRUE(Near(still->transform()->position(), World({500, 500})));
    EXPECT_TRUE(Near(parked->transform()->position(), {40, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BaseTouchMoveInViewTest,
                         testing::Values(Shape{1920, 1080}, Shape{1024, 768}, Shape{2400, 1080},
                                         Shape{768, 1024}),
                         [](const auto& info) {
                             // Gives names such as 1920x1080. GoogleTest accepts only letters,
                             // digits and underscores here, so the sizes are joined by a plain x.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace game::input_test
