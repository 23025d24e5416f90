/*
 * Tests dragging of free items with simulated touches: following the finger, going back after a
 * drop outside the allowed area, and removal over the trash box. Sticker() builds the scene,
 * starts the step and places one draggable item limited to a drop area. The drag reports go
 * through a callback on the item, and DecoGame uses the item's position to size the trash box and
 * to decide on removal when it is let go.
 */
#include "game/deco/TouchToMove.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/deco/ItemScale.h"
#include "tests/game/deco/DecoGameFixture.h"

namespace game::deco_test {
namespace {

class TouchToMoveTest : public DecoGameFixture {
  protected:
    // A container with one free category; the drop area is the left half of the screen.
    TouchToMove* Sticker() {
        // The only category is free, because anchored items get no TouchToMove, and the cases
        // below expect a decoList with this one entry.
        Make({{.free = true, .items = 2}});
        area = Rect("Area", {480, 540}, {960, 1080});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->size = {960, 1080};
        box->isTrigger = true;
        Start();
        GameObject* placed = items->CreateItem(0, 1);
        auto* move = placed->GetComponent<TouchToMove>();
        // Set on the placed copy, so the template and items created later are not limited by it.
        move->moveCheckArea = area;
        player.Step();
        return move;
    }
    GameObject* area = nullptr;
};

TEST_F(TouchToMoveTest, APlacedFreeItemIsOnTheTriggerLayerFollowsTheFingerAndReportsItsDrags) {
    TouchToMove* move = Sticker();
    EXPECT_EQ(move->gameObject()->layer, engine::Settings::LayerIndex("Trigger"));
    ASSERT_TRUE(move->touchMove);
    EXPECT_TRUE(move->touchMove->useMove);
    ASSERT_TRUE(move->GetComponent<ItemScale>());
    int drags = 0;
    move->touchDragCallback = [&drags](TouchToMove*) { ++drags; };
    const Vector2 from = ScreenOf(move->gameObject());
    Carry(from, from + Vector2{-100, 50});
    EXPECT_TRUE(input_test::Near(move->transform()->position(), World(from + Vector2{-100, 50})));
    EXPECT_EQ(drags, 4);
    // Switched off while the finger is still down, so the drag already under way is affected: the
    // reports stop at 4, but the item keeps following.
    move->SetMoveEnable(false);
    MoveOn(from + Vector2{-100, 50}, from + Vector2{-150, 50});
    Lift();
    EXPECT_EQ(drags, 4) << "moveEnable silences the callback";
    EXPECT_TRUE(input_test::Near(move->transform()->position(), World(from + Vector2{-150, 50})))
        << "but it moves";
}

TEST_F(TouchToMoveTest, LetGoOutsideItsAreaItGoesBackToItsLastDropAndBeforeAnyToWhereItWasPickedUp) {
    TouchToMove* move = Sticker();
    const Vector2 start = ScreenOf(move->gameObject());
    const Vector3 startWorld = move->transform()->position();
    // The area ends at x = 960, so 1200 is outside. No drop has been accepted yet, which leaves
    // the pick-up place as the only one to return to.
    Carry(start, {1200, 800});  // out of the area, far from the trash box
    Lift();
    EXPECT_TRUE(input_test::Near(move->transform()->position(), startWorld)) << "where it was picked up";

    // Inside the area, so this becomes the last drop and replaces the original place as the target
    // of later returns.
    Carry(start, {300, 300});
    Lift();
    const Vector3 dropped = move->transform()->position();
    EXPECT_TRUE(input_test::Near(dropped, World({300, 300})));
    Carry({300, 300}, {2400, -200}, 8);  // dragged off the screen and let go out there
    Lift();
    EXPECT_TRUE(input_test::Near(move->transform()->position(), dropped));
}

struct TrashCase {
    float distance;  // world units from the trash box when let go
    bool removed;
};
void PrintTo(const TrashCase& c, std::ostream* os) { *os << c.distance << " units"; }

class TrashBoxTest : public TouchToMoveTest, public testing::WithParamInterface<TrashCase> {};

TEST_P(TrashBoxTest, TheBoxGrowsWhileAnItemIsOverItAndSwallowsItWhenLetGoThere) {
    TouchToMove* move = Sticker();
    // Without an area no drop counts as outside, so the item is not sent back and the trash box
    // alone decides.
    move->moveCheckArea = {};
    // Turns false once the object is destroyed, whereas a plain pointer could not be asked after
    // the removal.
    const engine::Ref<GameObject> sticker(move->gameObject());
    EXPECT_EQ(trashBox->gameObject()->layer, engine::Settings::LayerIndex("Target"));
    const Vector3 box = trashBox->transform()->position();
    // The shift of 3 in depth must not count. With it, 1.9 would become about 3.55 and the item
    // would be out of reach.
    move->transform()->SetPosition(box + Vector3{0, GetParam().distance, 3});
    game->OnDragItem(move);
    const Vector3 grown = GetParam().removed ? Vector3::one() * 1.5f : Vector3::one();
    EXPECT_EQ(trashBox->transform()->localScale(), grown);
    move->OnPointerUp(Vector3(ScreenOf(move->gameObject())));
    // The box shrinks back on release in both cases, whether it took the item or not.
    EXPECT_EQ(trashBox->transform()->localScale(), Vector3::one());
    EXPECT_EQ(items->decoList.size(), GetParam().removed ? 0u : 1u);
    // The entry leaves decoList at once, but the object is checked only after the frame.
    player.Step();
    EXPECT_EQ(static_cast<bool>(sticker), !GetParam().removed);
}

// The reach of 2 units is exclusive: 1.9 removes the item, exactly 2.0 leaves it and does not make
// the box grow.
INSTANTIATE_TEST_SUITE_P(Cases, TrashBoxTest, testing::Values(TrashCase{1.9f, true}, TrashCase{2.0f, false}),
                         [](const auto& info) { return info.param.removed ? "Near" : "AtTheEdge"; });

}  // namespace
}  // namespace game::deco_test
