#include "game/input/BaseTouchMove.h"

#include <gtest/gtest.h>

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

TEST_P(BaseTouchMoveDragTest, ScreenPointsAtDownAndUpWorldMovementAtDrag) {
    GameObject* go = Touchable(GetParam().hit, {500, 500});
    auto* move = go->AddComponent<BaseTouchMove>();
    if (GetParam().useMove) move->SetUseMove();
    Recorder r;
    move->SetCallback(r.Down(), r.Drag(), r.Up());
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
    EXPECT_TRUE(Near(move->prevPos, World({530, 500})));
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
    ASSERT_EQ(second.drags.size(), 1u);
    EXPECT_TRUE(Near(second.drags[0], first.drags[0]));
}

TEST_F(BaseTouchMoveTest, NoneIsNotRegistered) {
    auto* move = Touchable(Hit::Image, {500, 500})->AddComponent<BaseTouchMove>();
    Recorder r;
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
    ASSERT_EQ(Camera::main(), camera);

    GameObject* go = Touchable(Hit::Image, {500, 500});
    auto* move = go->AddComponent<BaseTouchMove>();
    move->SetUseMove();
    Recorder r;
    move->SetCallback(r.Down(), r.Drag(), r.Up());
    Vector3 start = go->transform()->position();

    player.Press({500, 500});
    player.Step();
    EXPECT_TRUE(Near(move->prevPos, stageCamera->ScreenToWorldPoint({500, 500, 0})));
    EXPECT_FALSE(Near(move->prevPos, World({500, 500})));
    player.MoveTo({510, 500});
    player.Step();
    player.Release();
    player.Step();

    ASSERT_EQ(r.drags.size(), 1u);
    EXPECT_TRUE(Near(r.drags[0], {2 * kTenPx, 0, 0}));
    EXPECT_TRUE(Near(go->transform()->position(), start + Vector3{2 * kTenPx, 0, 0}));
}

}  // namespace
}  // namespace game::input_test
