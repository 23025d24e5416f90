/*
 * Brings a ToolAnim into trigger contact with animation events and checks when it starts one and
 * when it hides itself. The fixture builds two events far apart, and a test then makes the wand
 * with the mode, hide flag and target it needs. Contact comes from a finger drag or from placing
 * the wand straight on an event, followed by a few frames for the physics. Start mode is read from
 * startAnim on the event, stay mode from isPlaying and from whether the wand is still active.
 */
#include "game/stage/ToolAnim.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "game/events/TouchToAnim.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

constexpr Vector2 kWand{500, 540};
constexpr Vector2 kFlower{900, 540};
constexpr Vector2 kTree{1300, 540};

class ToolAnimTest : public ToolFixture {
  protected:
    ToolAnimTest() {
        flower = Event("Flower", kFlower);
        tree = Event("Tree", kTree);
    }
    /// An animation event driven by tools only, with a 2 s clip.
    TouchToAnim* Event(const char* name, Vector2 at) {
        GameObject* go = Piece(name, at);
        auto* anim = go->AddComponent<engine::Animation>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = std::string(name) + "Sway";
        clip->length = 2;
        // The last key lies at 2 s, the same as the clip's length, so the turn from 0 to 20 spans
        // the whole clip.
        clip->tracks = {{"", "localEulerAngles.z", engine::AnimationCurve::Linear(0, 0, 2, 20)}};
        anim->clip = clip;
        auto* event = go->AddComponent<TouchToAnim>();
        event->runByTool = true;
        go->SetActive(true);
        return event;
    }
    // A null target leaves the wand free to drive the event it touches. The result is also kept in
    // `wand`, which LayOn moves, so Make has to run before LayOn.
    ToolAnim* Make(AnimTriggerType type, bool hide, GameObject* target = nullptr) {
        GameObject* go = Piece("Wand", kWand);
        wand = go->AddComponent<ToolAnim>();
        wand->triggerType = type;
        wand->hide = hide;
        wand->target = target;
        go->SetActive(true);
        return wand;
    }
    /// The wand laid on `event` (a contact through the physics).
    void LayOn(const TouchToAnim* event) {
        // The wand jumps there without a finger, so it touches nothing on the way. The contact is
        // reported during the frames that follow, not by this call.
        wand->transform()->SetPosition(event->transform()->position());
        player.Step(3);
    }

    TouchToAnim* flower = nullptr;
    TouchToAnim* tree = nullptr;
    ToolAnim* wand = nullptr;
};

TEST_F(ToolAnimTest, DefaultsAndSetUp) {
    // Built without a game object, so these are the plain field defaults before any set-up has
    // run.
    ToolAnim fresh;
    EXPECT_FALSE(fresh.hide);
    EXPECT_FALSE(fresh.target);
    EXPECT_EQ(fresh.triggerType, AnimTriggerType::collisionStart);
    EXPECT_EQ(fresh.playTime, 1);
    EXPECT_EQ(fresh.skipTime, 3);
    Make(AnimTriggerType::collisionStart, false);
    EXPECT_EQ(wand->gameObject()->layer, engine::Settings::LayerIndex("Trigger"));
    auto* relay = wand->GetComponent<BaseTouchMove>();
    ASSERT_TRUE(relay);
    EXPECT_TRUE(relay->useMove);
    EXPECT_TRUE(relay->touchDragCallback.empty());
    EXPECT_EQ(relay->touchDownCallback.size(), 1u);
    EXPECT_EQ(relay->touchUpCallback.size(), 1u);
}

TEST_F(ToolAnimTest, DraggedOntoAnAnimationEventItStartsIt) {
    Make(AnimTriggerType::collisionStart, false);
    // The drag ends at x 900, and the tree stands at 1300. With pieces 100 px wide that leaves a
    // 300 px gap, so the tree is not touched.
    Carry(kWand, kFlower);
    EXPECT_TRUE(flower->startAnim);
    EXPECT_FALSE(tree->startAnim);
    EXPECT_TRUE(wand->gameObject()->activeSelf());
}

struct EnterCase {
    const char* name;
    AnimTriggerType type;
    bool hide;
    bool targetTree;  // `target` is the tree, not the flower it lands on
    // FinishStep is called before the contact begins.
    bool finished;
    bool starts;
};
void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class ToolAnimEnterTest : public ToolAnimTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(ToolAnimEnterTest, AContactBeginningStartsTheWholePlay) {
    const EnterCase& c = GetParam();
    Make(c.type, c.hide, c.targetTree ? tree->gameObject() : nullptr);
    player.Step();
    if (c.finished) {
        wand->FinishStep();
        // A finished tool covers a tenth of the way home each frame. From x 900 towards 500 it
        // would be at 791.6 after LayOn's three frames, 108 px off the flower and out of contact,
        // so its home is moved onto the flower.
        wand->initPos = flower->transform()->position();  // no glide away from the flower
    }
    LayOn(flower);
    EXPECT_EQ(flower->startAnim, c.starts);
    // Hiding needs both a start and the hide flag. TargetIsAnother has hide set but starts
    // nothing, so the wand must stay active.
    EXPECT_EQ(wand->gameObject()->activeSelf(), !(c.starts && c.hide));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolAnimEnterTest,
    testing::Values(EnterCase{"Starts", AnimTriggerType::collisionStart, false, false, false, true},
                    EnterCase{"StartsAndHides", AnimTriggerType::collisionStart, true, false, false, true},
                    EnterCase{"TargetIsAnother", AnimTriggerType::collisionStart, true, true, false, false},
                    EnterCase{"AfterTheFinish", AnimTriggerType::collisionStart, true, false, true, false},
                    EnterCase{"StayModeDoesNotStart", AnimTriggerType::collisionStay, false, false, false,
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolAnimTest, WithATargetOnlyThatEventIsDriven) {
    Make(AnimTriggerType::collisionStart, false, tree->gameObject());
    // The refused event comes first, which also shows that a contact with the wrong event does not
    // use up the wand.
    LayOn(flower);
    EXPECT_FALSE(flower->startAnim);
    LayOn(tree);
    EXPECT_TRUE(tree->startAnim);
}

struct StayCase {
    const char* name;
    bool finished;  // not looked at while the contact lasts
};
void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name; }

class ToolAnimStayTest : public ToolAnimTest, public testing::WithParamInterface<StayCase> {};

TEST_P(ToolAnimStayTest, HeldOnATwoSecondClipItHidesWhenTheLastSegmentIsAccepted) {
    Make(AnimTriggerType::collisionStay, true);
    player.Step();
    // Both rows share the expectations below: in stay mode a finish does not stop the wand from
    // driving the event it rests on.
    if (GetParam().finished) {
        wand->FinishStep();
        wand->initPos = flower->transform()->position();
    }
    LayOn(flower);
    EXPECT_TRUE(flower->isPlaying) << "the first segment";
    player.RunSeconds(0.7f);
    EXPECT_TRUE(wand->gameObject()->activeSelf()) << "requests during a segment are refused";
    // About 1.2 s have passed by now, beyond the first segment of 1 s (the default playTime). The
    // second segment would run until 2 s, so the wand hides when that segment is accepted, not
    // when it ends.
    player.RunSeconds(0.5f);
    EXPECT_FALSE(wand->gameObject()->activeSelf()) << "the second segment reaches the clip's end";
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolAnimStayTest,
                         testing::Values(StayCase{"Held", false}, StayCase{"HeldAfterTheFinish", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolAnimTest, StayModeWithATargetIgnoresOtherEvents) {
    Make(AnimTriggerType::collisionStay, true, tree->gameObject());
    LayOn(flower);
    // Longer than the 1.2 s or so after which a heeded contact hides the wand in the test above,
    // so a wrong start would have shown by now.
    player.RunSeconds(1.5f);
    EXPECT_FALSE(flower->isPlaying);
    EXPECT_TRUE(wand->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::tool_test
