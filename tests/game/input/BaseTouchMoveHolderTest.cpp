// A component that registered with its object's relay can be destroyed while the object lives: from then on
// its callbacks are neither called nor kept, and the other holders go on in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/events/ButtonToFill.h"
#include "game/events/TouchToAnim.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToFill.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/TouchInput.h"
#include "game/stage/ToolAnim.h"
#include "game/stage/ToolBrush.h"
#include "game/stage/ToolTouch.h"
#include "tests/game/input/TouchFixture.h"

namespace game::input_test {
namespace {
using engine::Component;
using engine::Object;
using engine::Ref;

// Gives every component type a function of the same signature, returning the base pointer, so that
// Kind can hold any of them as a plain function pointer.
template <class T>
Component* Add(GameObject* go) {
    return go->AddComponent<T>();
}

struct Kind {
    const char* name;
    Component* (*add)(GameObject*);
};

/// How the registered component goes.
enum class Death { Immediate, AtFrameEnd, InAnEarlierHoldersDown };

struct HolderCase {
    Kind kind;
    Death death;
};
// GoogleTest finds this by argument lookup when it prints a parameter. It gives the kind alone;
// the kind of death is in the test name made by CaseName.
void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.kind.name; }

class BaseTouchMoveHolderTest : public TouchFixture, public testing::WithParamInterface<HolderCase> {};

// The victim registers between two recorders, so its going could disturb a holder on either side
// of it. The recorded order must look as if it had never been there.
TEST_P(BaseTouchMoveHolderTest, ADestroyedHoldersCallbacksGoAndTheOthersKeepTheirOrder) {
    const Death death = GetParam().death;
    GameObject* go = Touchable(Hit::Image, {500, 500});
    auto* move = go->AddComponent<BaseTouchMove>();
    std::vector<std::string> order;
    Recorder first("first", &order), second("second", &order);
    // A Ref rather than a raw pointer, because it reads as empty once the component is destroyed.
    // The checks below depend on that.
    Ref<Component> victim;
    // Copied into the lambda by value, while `victim` is captured by reference: it is still empty
    // when this callback is registered and is only set further down.
    auto down = first.Down();
    // The first holder is a live component of the object; it may destroy the victim in its own down.
    move->SetCallback(
        go->transform(),
        [&victim, down, death](Vector3 v) {
            down(v);
            if (death == Death::InAnEarlierHoldersDown && victim) Object::DestroyImmediate(victim.get());
        },
        first.Drag(), first.Up());
    // Second in the list. In the third kind of death it is destroyed while the down list is being
    // walked, just before its own turn, and the walk must still go on to `second`.
    victim = GetParam().kind.add(go);
    ASSERT_TRUE(victim);
    ASSERT_EQ(go->GetComponent<BaseTouchMove>(), move) << "the component found the relay";
    move->SetCallback(second.Down(), second.Drag(), second.Up());
    player.Step();

    if (death == Death::Immediate) Object::DestroyImmediate(victim.get());
    if (death == Death::AtFrameEnd) {
        // Destroy is deferred, so a frame has to pass before the victim is gone. DestroyImmediate
        // above needs none.
        Object::Destroy(victim.get());
        player.Step();
    }
    // In the remaining case the victim is still alive here and goes only during the first down of
    // the gesture below.
    if (death != Death::InAnEarlierHoldersDown) {
        ASSERT_FALSE(victim);
    }

    Gesture({500, 500}, {{510, 500}, {520, 500}});
    // When the victim dies inside a down, the first gesture covers that list only in the middle of
    // a walk. This tap walks it once more from the start.
    Gesture({520, 500}, {});  // a tap: every list has had an event since the death

    EXPECT_FALSE(victim);
    EXPECT_EQ(order, (std::vector<std::string>{"first:down", "second:down", "first:drag", "second:drag",
                                               "first:drag", "second:drag", "first:up", "second:up",
                                               "first:down", "second:down", "first:up", "second:up"}));
    // The gone holder's callbacks are dropped, not just skipped.
    EXPECT_EQ(move->touchDownCallback.size(), 2u);
    EXPECT_EQ(move->touchDragCallback.size(), 2u);
    EXPECT_EQ(move->touchUpCallback.size(), 2u);
}

// Ten kinds with three deaths each make 30 cases.
std::vector<HolderCase> Cases() {
    const Kind kinds[] = {{"TouchToPoint", &Add<TouchToPoint>},
                          {"TouchToPoints", &Add<TouchToPoints>},
                          {"TouchToCollision", &Add<TouchToCollision>},
                          {"TouchToFill", &Add<TouchToFill>},
                          {"ButtonToFill", &Add<ButtonToFill>},
                          {"TouchToAnim", &Add<TouchToAnim>},
                          {"ToolBrush", &Add<ToolBrush>},
                          {"ToolAnim", &Add<ToolAnim>},
                          {"ToolTouch", &Add<ToolTouch>},
                          {"TouchInput", &Add<TouchInput>}};
    std::vector<HolderCase> cases;
    for (const Kind& kind : kinds)
        for (Death death : {Death::Immediate, Death::AtFrameEnd, Death::InAnEarlierHoldersDown})
            cases.push_back({kind, death});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<HolderCase>& info) {
    // Indexed by the value of Death, so the order must match the enum. A resulting name is
    // TouchToPointAtFrameEnd; names must be unique within the suite.
    static const char* const deaths[] = {"Immediate", "AtFrameEnd", "InAnEarlierHoldersDown"};
    return std::string(info.param.kind.name) + deaths[static_cast<int>(info.param.death)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, BaseTouchMoveHolderTest, testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace game::input_test
