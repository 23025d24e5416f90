/*
 * Drives the runner's character with taps, drags, caught items and direct SetFace calls, and
 * checks its jump clip, height, faces, pool of effect copies and worn hat. Most tests begin with
 * Started, which prepares the runner, starts it and steps once. Those that need items or a hat
 * call Make themselves, because its callback runs while the runner is still inactive, before
 * InitRunGame. Expected moments are sums of the steps and gestures since the event in question.
 */
#include "game/runner/RunGameCharacter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/deco/DecoItems.h"
#include "tests/game/runner/RunnerFixture.h"

namespace game::runner_test {
namespace {

class RunGameCharacterTest : public RunnerFixture {
  protected:
    void Started(RunGameCharacterControllType type = RunGameCharacterControllType::jump) {
        Make(type);
        game->StartGame();
        player.Step();
    }
    float Height() const { return character->transform()->position().y; }
    /// A finger on the touch area drags `by` pixels and lifts.
    void DragBy(Vector2 by) {
        const Vector2 from{1200, 540};
        std::vector<Vector2> path;
        // Ten equal moves; i starts at 1 because the start point is passed on its own, and i = 10
        // lands exactly on from + by, so no distance is lost.
        for (int i = 1; i <= 10; ++i) path.push_back(from + by * (static_cast<float>(i) / 10));
        Gesture(from, path);
    }
};

TEST_F(RunGameCharacterTest, AtCreationItKnowsTheScreensCornersAndMakesTenHiddenCopiesOfTheGoodEffect) {
    Started();
    EXPECT_TRUE(input_test::Near(character->bottomLeft, World({0, 0})));
    EXPECT_TRUE(input_test::Near(character->topRight, World({1920, 1080})));
    EXPECT_FALSE(character->goodEffect->activeSelf());
    ASSERT_EQ(character->effectList.size(), 10u);
    for (const auto& copy : character->effectList) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        // The copies share the template's parent, the body, which is where ShowingEffects searches
        // for them.
        EXPECT_EQ(copy->parent(), character->goodEffect->parent());
    }
    EXPECT_EQ(character->Pomi->layer, engine::Settings::LayerIndex("Trigger"));
}

struct ControlCase {
    const char* name;
    RunGameCharacterControllType type;
    bool tapJumps, dragMoves;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class RunGameCharacterControlTest : public RunGameCharacterTest,
                                    public testing::WithParamInterface<ControlCase> {};

TEST_P(RunGameCharacterControlTest, EachCharacterTakesOnlyItsOwnGesture) {
    Started(GetParam().type);
    const float before = Height();
    player.Tap({1200, 540});
    EXPECT_EQ(character->isJump, GetParam().tapJumps);
    EXPECT_EQ(jumpAnim->IsPlaying("TestCharacter"), GetParam().tapJumps);
    // The jump lasts 0.6 s, so after 1 s it is over and cannot be mixed up with the drag.
    player.RunSeconds(1);
    DragBy({0, 200});
    // A pixel is 0.01 world units, so 200 px should lift the character by 2; 1.9 leaves some room.
    EXPECT_EQ(Height() > before + 1.9f, GetParam().dragMoves) << Height();
    // The finger is at x = 1200 and the character at 400: it must follow the finger's movement,
    // not go to its place.
    EXPECT_NEAR(character->transform()->position().x, World(kCharacterAt).x, 1e-4f) << "only up and down";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunGameCharacterControlTest,
    testing::Values(ControlCase{"JumpIgnoresDrags", RunGameCharacterControllType::jump, true, false},
                    ControlCase{"DragIgnoresTaps", RunGameCharacterControllType::dragUpDown, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    float dragPx;  // up is positive
    bool top;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class RunGameCharacterEdgeTest : public RunGameCharacterTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(RunGameCharacterEdgeTest, DraggedFarPastAnEdgeItStaysOnThatEdge) {
    Started(RunGameCharacterControllType::dragUpDown);
    // 4000 px is 40 world units on a screen 10.8 high. From y = 300 px the drag overshoots the
    // bottom by 3700 px or the top by 3220 px.
    DragBy({0, GetParam().dragPx});
    const float edge = GetParam().top ? character->topRight.y : character->bottomLeft.y;
    EXPECT_FLOAT_EQ(Height(), edge);
    // Going back 40 px must move it 0.4 units off the edge. If the overshoot were kept, those 40
    // px would only shorten it and the character would not stir.
    DragBy({0, -GetParam().dragPx / 100});
    EXPECT_NEAR(Height(), edge - GetParam().dragPx / 100 * 0.01f, 1e-4f) << "and comes back at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGameCharacterEdgeTest,
                         testing::Values(EdgeCase{"Bottom", -4000, false}, EdgeCase{"Top", 4000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunGameCharacterTest, TwoTapsDuringOneJumpMakeOneJump) {
    Started();
    player.Tap({1200, 540});
    ASSERT_TRUE(character->isJump);
    player.RunSeconds(0.3f);
    const float into = jumpAnim->GetState("TestCharacter")->time;
    player.Tap({1200, 540});
    EXPECT_GT(jumpAnim->GetState("TestCharacter")->time, into)
        << "the jump goes on, not again from its start";
    player.RunSeconds(0.15f);  // about 0.5 s into the 0.6 s jump
    EXPECT_TRUE(character->isJump);
    // The total is now about 0.7 s, past the 0.6 s clip; a jump begun again by the second tap at
    // about 0.3 s would last until about 0.9 s.
    player.RunSeconds(0.2f);
    EXPECT_FALSE(character->isJump) << "over after the clip's length, not the second tap's";
    player.Tap({1200, 540});
    EXPECT_TRUE(character->isJump) << "the next tap jumps again";
    EXPECT_LT(jumpAnim->GetState("TestCharacter")->time, 0.05f);
}

TEST_F(RunGameCharacterTest, ElevenGoodItemsWithin2sShowTenEffectsAndTheEleventhOnlyTheFace) {
    std::vector<RunGameItem*> items;
    // The items must exist before InitRunGame, which prepares them; x = 1500 keeps them away from
    // the character, so only Touch catches them.
    Make(RunGameCharacterControllType::jump, [&] {
        for (int i = 0; i < 11; ++i) items.push_back(Item(1, {1500, 100 + 60.f * i}));
    });
    game->StartGame();
    player.Step();
    for (RunGameItem* item : items) {
        // Ten gaps of 0.15 s put the eleventh catch at 1.5 s, before the first copy is free again
        // at 2 s.
        if (item != items.front()) player.Step(9);  // 0.15 s apart
        Touch(item, body);
    }
    EXPECT_EQ(ShowingEffects(), 10);
    // effectList holds the free copies, so it is empty while all ten are busy. They also still
    // show, as their burst lasts 2.5 s.
    EXPECT_TRUE(character->effectList.empty());
    EXPECT_TRUE(character->faceGood->activeSelf()) << "the eleventh's face";
    player.Step();
    // The tenth copy started at 1.35 s and is free at 3.35 s; this wait ends at about 3.6 s.
    player.RunSeconds(2.1f);
    EXPECT_EQ(character->effectList.size(), 10u) << "each copy is free again 2 s after it started";
}

TEST_F(RunGameCharacterTest, ACopyOfTheGoodEffectPlaysAtTheTemplatesPlaceNearerThanTheCharacter) {
    Started();
    character->SetFace(1);
    ASSERT_EQ(ShowingEffects(), 1);
    GameObject* copy = nullptr;
    for (Effect* effect : body->GetComponentsInChildren<Effect>(true))
        if (effect->gameObject()->activeSelf()) copy = effect->gameObject();
    ASSERT_TRUE(copy);
    const Vector3 at = character->goodEffect->transform()->position();
    // x and y come from the template, but z is the character's less 5.
    EXPECT_TRUE(input_test::Near(copy->transform()->position(),
                                 {at.x, at.y, character->transform()->position().z - 5}));
    EXPECT_EQ(character->effectList.size(), 9u);
}

TEST_F(RunGameCharacterTest, AGoodFaceHalfASecondAfterAnotherIsHiddenByTheFirstTimer) {
    Started();
    character->SetFace(1);
    player.RunSeconds(0.5f);
    character->SetFace(1);
    // This is 0.95 s after the first face. The next 0.1 s passes 1 s for the first, while a second
    // counted from the later face would end at 1.5 s.
    player.RunSeconds(0.45f);
    EXPECT_TRUE(character->faceGood->activeSelf());
    player.RunSeconds(0.1f);
    EXPECT_FALSE(character->faceGood->activeSelf()) << "1 s after the first, not the second";
}

TEST_F(RunGameCharacterTest, ABadFaceReplacesAGoodOne) {
    Started();
    character->SetFace(1);
    player.Step();
    character->SetFace(-1);
    EXPECT_FALSE(character->faceGood->activeSelf());
    EXPECT_TRUE(character->faceBad->activeSelf());
    EXPECT_EQ(ShowingEffects(), 1) << "no effect for a bad item";
}

TEST_F(RunGameCharacterTest, WithoutBothFacesOrWithAnotherTypeNothingShows) {
    Started();
    character->SetFace(2);
    EXPECT_FALSE(character->faceGood->activeSelf() || character->faceBad->activeSelf());
    GameObject* bad = character->faceBad.get();
    character->faceBad = nullptr;
    // With one face missing even the good one, which is still set, must not show, nor may it take
    // a copy.
    character->SetFace(1);
    character->SetFace(-1);
    EXPECT_FALSE(character->faceGood->activeSelf() || bad->activeSelf());
    EXPECT_EQ(ShowingEffects(), 0);
}

// What the child chose in the decoration room: the character's container of that name, hidden at first,
// shows the saved hat (or the default without a saved layout), and a tap on the hat still makes a jump.
struct WornCase {
    const char* name;
    // Tells a saved layout with no hats from no saved layout at all: both have an empty list, but
    // the first leaves the head bare and the second gives hat 0.
    bool saved;
    std::vector<int> stored;  // the saved hats, back to front
    int worn;                 // the hat on the anchor; -1 none
};
void PrintTo(const WornCase& c, std::ostream* os) { *os << c.name; }

class RunGameCharacterWornTest : public RunGameCharacterTest, public testing::WithParamInterface<WornCase> {};

TEST_P(RunGameCharacterWornTest, TheCharacterWearsTheSavedDecorationAndItTakesNoTouches) {
    if (GetParam().saved) {
        std::vector<UserDecoItemInfo> stored;
        for (int hat : GetParam().stored) {
            UserDecoItemInfo info;
            info.itemIndex = hat;
            stored.push_back(info);
        }
        UserDataManager::instance()->AddDecoInfo("Pomi", stored);
    }
    constexpr Vector2 kHatAt = kBodyAt + Vector2{0, 60};
    DecoItems* worn = nullptr;
    GameObject* anchor = nullptr;
    Make(RunGameCharacterControllType::jump, [&] {
        GameObject* holder = Hidden(Rect("DecoHat", kHatAt, {80, 60}, body));
        worn = holder->AddComponent<DecoItems>();
        worn->decoName = "Pomi";
        DecoitemInfoSlot slot;
        slot.itemBase = Rect("Hats", kHatAt, {10, 10}, holder);
        anchor = Rect("Hat Pos", kHatAt, {80, 60}, holder);
        slot.pos = anchor;
        // A hat's position under itemBase is its itemIndex, and its name repeats the number so
        // that the anchor's child tells which was taken.
        for (int k = 0; k < 3; ++k)
            MakeImage("Art", kHatAt, {80, 60},
                      Rect("Hat " + std::to_string(k), kHatAt, {80, 60}, slot.itemBase.get()));
        DecoItemInfo hats;
        hats.channel = 1;
        hats.itemList = {slot};
        worn->decoItemList.push_back(hats);
    });
    game->StartGame();
    player.Step();

    ASSERT_EQ(worn->decoList.size(), GetParam().worn < 0 ? 0u : 1u);
    ASSERT_EQ(anchor->childCount(), GetParam().worn < 0 ? 0 : 1);
    if (GetParam().worn < 0) return;
    EXPECT_EQ(worn->decoList[0].info.itemIndex, GetParam().worn);
    EXPECT_EQ(anchor->GetChild(0)->name, "Hat " + std::to_string(GetParam().worn));
    worn->gameObject()->SetActive(true);
    EXPECT_TRUE(anchor->GetChild(0)->activeInHierarchy());
    // The hat's picture covers this point at (400, 460); if it took touches, the touch area would
    // not get the tap.
    player.Tap(kHatAt);
    EXPECT_TRUE(character->isJump) << "the tap went through the hat";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunGameCharacterWornTest,
                         testing::Values(WornCase{"SavedHat", true, {2}, 2},
                                         WornCase{"NoSavedLayoutTheDefault", false, {}, 0},
                                         WornCase{"SavedBareHead", true, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::runner_test
