/*
 * Checks how a hand tool picks up items and fills pots by touching them. Both kinds of contact go
 * through one slot, attachItem: while it is taken the hand picks up nothing else, and Dettach
 * empties it and plays the success effect. The tests drag the hand from piece to piece in a single
 * press, so the order of contacts follows the path of the finger. Fills are counted through the
 * level of the pot's image.
 */
#include "game/stage/ToolTouch.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/events/TouchToAttach.h"
#include "game/events/TouchToFill.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kHand{500, 540};
constexpr Vector2 kFirst{900, 540};
constexpr Vector2 kSecond{1300, 540};

class ToolTouchTest : public ToolFixture {
  protected:
    ToolTouchTest() {
        GameObject* go = Piece("Hand", kHand);
        effectTemplate = EffectTemplate();
        hand = go->AddComponent<ToolTouch>();
        hand->successEffect = effectTemplate;
        go->SetActive(true);
        far = GameObject::Create("Far");
        // Far away from the pieces, so an item carried between them does not reach its target and
        // stays on the hand.
        far->transform()->SetPosition({-100, -100, 0});
    }

    TouchToAttach* Item(const char* name, Vector2 at) {
        GameObject* go = Piece(name, at, {60, 60});
        auto* attach = go->AddComponent<TouchToAttach>();
        attach->target = far;
        go->SetActive(true);
        return attach;
    }
    TouchToFill* Fill(Vector2 at, FillTriggerType type) {
        GameObject* go = Piece("Pot", at);
        auto* fill = go->AddComponent<TouchToFill>();
        // The pot fills its own image, which is where FillOf reads the level.
        fill->targetImage = go->GetComponent<engine::Image>();
        fill->triggerType = type;
        // The amount one fill adds. A hundred fills would be needed to reach the end, which leaves
        // room to count them.
        fill->fillAmount = 0.01f;
        fill->endFillAmount = 1;
        go->SetActive(true);
        return fill;
    }
    float FillOf(const TouchToFill* fill) const { return fill->targetImage->fillAmount(); }

    GameObject* effectTemplate = nullptr;
    GameObject* far = nullptr;
    ToolTouch* hand = nullptr;
};

TEST_F(ToolTouchTest, SetUp) {
    EXPECT_EQ(hand->gameObject()->layer, engine::Settings::LayerIndex("Trigger"));
    auto* relay = hand->GetComponent<BaseTouchMove>();
    ASSERT_TRUE(relay);
    EXPECT_TRUE(relay->useMove);
    EXPECT_TRUE(relay->touchDragCallback.empty()) << "down and up only";
    EXPECT_EQ(relay->touchDownCallback.size(), 1u);
    EXPECT_EQ(relay->touchUpCallback.size(), 1u);
    EXPECT_FALSE(hand->attachItem);
    EXPECT_FALSE(effectTemplate->activeSelf());
    ASSERT_TRUE(hand->effectCreate);
    EXPECT_FALSE(hand->effectCreate->activeSelf());
    EXPECT_EQ(hand->effectCreate->parent(), canvasObject);
    EXPECT_TRUE(Near(hand->effectCreate->transform()->position(), World(kHand) + Vector3{0, 0, -5}));
}

TEST_F(ToolTouchTest, CarriesOneItemAtATime) {
    TouchToAttach* first = Item("First", kFirst);
    TouchToAttach* second = Item("Second", kSecond);
    player.Step();
    Carry(kHand, kFirst);
    // Goes on with the same press, so the hand reaches the second item with the first still
    // attached.
    MoveOn(kFirst, kSecond);

    EXPECT_EQ(hand->attachItem.get(), first->gameObject());
    EXPECT_TRUE(first->attachStart);
    EXPECT_EQ(first->gameObject()->parent(), hand->gameObject());
    EXPECT_FALSE(second->attachStart) << "the second is not picked up";
    EXPECT_EQ(second->gameObject()->parent(), canvasObject);
    Lift();
    EXPECT_TRUE(Near(hand->transform()->position(), World(kSecond))) << "a released tool stays put";
}

TEST_F(ToolTouchTest, ATouchedFillBlocksPickUpsUntilADelivery) {
    TouchToFill* pot = Fill(kFirst, FillTriggerType::collisionStart);
    TouchToAttach* item = Item("Seed", kSecond);
    player.Step();
    Carry(kHand, kFirst);
    // The hand rests on the pot for several frames, yet in this mode they add nothing to the first
    // 0.01.
    EXPECT_FLOAT_EQ(FillOf(pot), 0.01f) << "one fill as the contact begins";
    // The pot takes the slot although it is not an item to be carried, and that is what blocks the
    // seed below.
    EXPECT_EQ(hand->attachItem.get(), pot->gameObject());

    MoveOn(kFirst, kSecond);
    EXPECT_FALSE(item->attachStart);
    EXPECT_EQ(hand->attachItem.get(), pot->gameObject());

    // Some item's delivery lets go: the effect plays there and the tool is free again.
    hand->Dettach(far);
    EXPECT_FALSE(hand->attachItem);
    EXPECT_TRUE(hand->effectCreate->activeSelf());
    // The effect is placed at the given object with z lowered by 5, the same shift as in SetUp.
    EXPECT_TRUE(Near(hand->effectCreate->transform()->position(), Vector3{-100, -100, -5}));
    // The hand already overlaps the seed when the slot is emptied, and a pick-up needs a contact
    // that begins. Going 360 px away clears the 80 px at which the two pieces still touch, so the
    // return counts as a new contact.
    MoveOn(kSecond, {1300, 900});  // off the item, and back on
    MoveOn({1300, 900}, kSecond);
    EXPECT_TRUE(item->attachStart);
    EXPECT_EQ(hand->attachItem.get(), item->gameObject());
}

/// Counts the contact notifications its object gets.
class ContactCount : public engine::Behaviour {
  public:
    int enters = 0, stays = 0;

  protected:
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
};

struct FillCase {
    const char* name;
    FillTriggerType type;
    // What the mode should react to; used only to work out the expected level.
    bool onEnter, onStay;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ToolTouchFillTest : public ToolTouchTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ToolTouchFillTest, FillsAsTheContactBeginsOrOnEveryNotificationWhileItLasts) {
    TouchToFill* pot = Fill(kFirst, GetParam().type);
    // Sits on the hand itself and so gets the same notifications as the tool. The expected level
    // can then come from the real number of stays instead of a guess from the frame count.
    auto* count = hand->gameObject()->AddComponent<ContactCount>();
    Carry(kHand, kFirst);
    player.Step(10);
    ASSERT_EQ(count->enters, 1);
    // Makes sure the two modes lead to clearly different levels; without stays the second row
    // would expect an empty pot.
    ASSERT_GT(count->stays, 5);
    // One fill for CollisionStart, so 0.01; for CollisionStay one per stay, so 8 stays would give
    // 0.08.
    const int fills = (GetParam().onEnter ? 1 : 0) + (GetParam().onStay ? count->stays : 0);
    // The level is a sum of many small floats, so a little rounding is allowed.
    EXPECT_NEAR(FillOf(pot), 0.01f * static_cast<float>(fills), 1e-5f);
    EXPECT_EQ(hand->attachItem.get(), pot->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolTouchFillTest,
    testing::Values(FillCase{"CollisionStart", FillTriggerType::collisionStart, true, false},
                    FillCase{"CollisionStay", FillTriggerType::collisionStay, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTouchTest, AfterTheFinishContactsAreIgnored) {
    TouchToAttach* item = Item("Seed", kFirst);
    TouchToFill* pot = Fill(kSecond, FillTriggerType::collisionStay);
    player.Step();
    hand->FinishStep();
    // The pieces are brought to the hand, not the other way round. The hand stays at its home
    // place, so the glide after the finish cannot carry it out of contact.
    item->transform()->SetPosition(hand->transform()->position());
    pot->transform()->SetPosition(hand->transform()->position());
    player.Step(5);
    EXPECT_FALSE(item->attachStart);
    EXPECT_FALSE(hand->attachItem);
    // Exactly zero, since even a single fill would leave 0.01.
    EXPECT_EQ(FillOf(pot), 0);
}

}  // namespace
}  // namespace game::tool_test
