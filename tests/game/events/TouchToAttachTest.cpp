/*
 * Checks how a touching tool picks up an item, carries it and delivers it to its target. The
 * fixture builds a hand with a tool, a nest as the target and an acorn that holds the event, and
 * the tests move a simulated pointer to make contact. The link is read from both ends: the event
 * knows its tool and the tool knows its attached item, and delivery has to release the item, put
 * it back under the canvas and report one clear.
 */
#include "game/events/TouchToAttach.h"

#include <gtest/gtest.h>

#include "game/stage/ToolTouch.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

// Screen positions in pixels. The acorn starts 500 px, or 5 units, from the nest, well beyond the
// default destroyDistance of 1, so picking it up does not deliver it at once.
constexpr Vector2 kHand{500, 540};
constexpr Vector2 kAcorn{900, 540};
constexpr Vector2 kNest{1400, 540};

class TouchToAttachTest : public ToolFixture {
  protected:
    TouchToAttachTest() {
        GameObject* go = Piece("Hand", kHand);
        hand = go->AddComponent<ToolTouch>();
        hand->successEffect = EffectTemplate();
        go->SetActive(true);

        nest = GameObject::Create("Nest");
        nest->transform()->SetPosition(World(kNest));
        acorn = Piece("Acorn", kAcorn, {60, 60});
        attach = acorn->AddComponent<TouchToAttach>();
        attach->target = nest;
        Sound(acorn, SoundEvent::EventType::start);
        Sound(acorn, SoundEvent::EventType::complete);
        acorn->SetActive(true);
        CountClears(attach);
    }

    ToolTouch* hand = nullptr;
    GameObject* nest = nullptr;
    GameObject* acorn = nullptr;
    TouchToAttach* attach = nullptr;
};

TEST_F(TouchToAttachTest, Defaults) {
    TouchToAttach fresh;
    EXPECT_EQ(fresh.destroyDistance, 1);
    EXPECT_TRUE(fresh.finishHide);
    EXPECT_FALSE(fresh.attachStart);
    EXPECT_FALSE(fresh.tool);
}

TEST_F(TouchToAttachTest, CarriedCloseEnoughItIsDeliveredAllInOneFrame) {
    player.Step();
    EXPECT_EQ(acorn->layer, engine::Settings::LayerIndex("Target"));
    // initTr holds the parent from before the pick-up, the same canvas object the acorn is back
    // under after delivery.
    EXPECT_EQ(attach->initTr.get(), canvasObject->transform());

    Carry(kHand, kAcorn);
    EXPECT_TRUE(attach->attachStart);
    EXPECT_EQ(attach->tool.get(), hand);
    EXPECT_EQ(hand->attachItem.get(), acorn);
    EXPECT_EQ(acorn->parent(), hand->gameObject()) << "it travels with the tool";
    EXPECT_EQ(Plays(), 1) << "the start sound";

    // 100 px is one world unit: the acorn is 163 px from the nest, then 50 px.
    const float offset = acorn->transform()->position().x - hand->transform()->position().x;
    // The acorn hangs at an offset from the tool, so the pointer's goal is shifted by that offset,
    // divided by kPx to turn units into pixels. This places the acorn itself at 1.63 units from
    // the nest, over the limit of 1, and later at 0.5, under it.
    player.MoveTo(kNest - Vector2{163, 0} - Vector2{offset / kPx, 0});
    player.Step();
    EXPECT_TRUE(attach->attachStart);
    EXPECT_EQ(clears, 0);

    player.MoveTo(kNest - Vector2{50, 0} - Vector2{offset / kPx, 0});
    player.Step();
    const Vector3 delivered = acorn->transform()->position();
    EXPECT_TRUE(Near(delivered, World(kNest) - Vector3{0.5f, 0, 0})) << "left where it came close enough";
    EXPECT_FALSE(attach->attachStart);
    EXPECT_FALSE(hand->attachItem);
    ASSERT_TRUE(hand->effectCreate);
    EXPECT_TRUE(hand->effectCreate->activeSelf());
    EXPECT_TRUE(Near(hand->effectCreate->transform()->position(), delivered + Vector3{0, 0, -5}));
    EXPECT_EQ(acorn->parent(), canvasObject);
    EXPECT_FALSE(acorn->activeSelf());
    EXPECT_FALSE(acorn->GetComponent<engine::BoxCollider2D>()->enabled()) << "no tool picks it up again";
    EXPECT_EQ(Plays(), 2) << "the completion sound";
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(cleared, attach);

    Lift();
    player.Step(5);
    EXPECT_EQ(clears, 1);
}

TEST_F(TouchToAttachTest, UntilItsFirstEnabledFrameNoToolCanTouchIt) {
    attach->SetEnabled(false);  // its step has not started
    player.Step();
    EXPECT_NE(acorn->layer, engine::Settings::LayerIndex("Target"));
    Carry(kHand, kAcorn);
    EXPECT_FALSE(attach->attachStart);
    EXPECT_FALSE(hand->attachItem);

    // The hand still rests on the acorn, so enabling the event is enough for the pick-up, without
    // a new press.
    attach->SetEnabled(true);
    player.Step(4);
    EXPECT_EQ(acorn->layer, engine::Settings::LayerIndex("Target"));
    EXPECT_TRUE(attach->attachStart);
    EXPECT_EQ(acorn->parent(), hand->gameObject());
}

TEST_F(TouchToAttachTest, WithoutFinishHideTheDeliveredItemStaysInSight) {
    attach->finishHide = false;
    player.Step();
    Carry(kHand, kAcorn);
    MoveOn(kAcorn, kNest);
    EXPECT_TRUE(acorn->activeSelf());
    EXPECT_EQ(acorn->parent(), canvasObject);
    EXPECT_EQ(clears, 1);
}

}  // namespace
}  // namespace game::tool_test
