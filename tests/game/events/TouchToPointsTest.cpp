/*
 * Checks a seed that ticks off several targets by its distance to them, not by the overlap of
 * colliders. A drop less than one unit from a remaining target takes that target off targetList,
 * and taking off the last one hides the seed and clears. The constructor sets up three bare
 * objects and the seed; the tests then move the seed by tap, by drag or directly and read what is
 * left in the list.
 */
#include "game/events/TouchToPoints.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/core/RectTransform.h"
#include "tests/game/stage/ToolFixture.h"

namespace game::tool_test {
namespace {

// Plain world objects at exact positions, so that distances of 0.99 and 1.0 are what they say.
const Vector3 kA{0, 0, 0};
// A and B are 1.5 apart, so their ranges of one unit overlap and a point between them is near
// both; C is out of reach from there.
const Vector3 kB{1.5f, 0, 0};
const Vector3 kC{0, 3, 0};

class TouchToPointsTest : public ToolFixture {
  protected:
    TouchToPointsTest() {
        a = Spot("A", kA);
        b = Spot("B", kB);
        c = Spot("C", kC);
        markB = MarkOnFinish(b);
        seed = GameObject::Create("Seed");
        // The seed stays inactive while it is built, so that set-up at activation sees its three
        // targets and its scale, which becomes initScale.
        seed->SetActive(false);
        seed->transform()->SetPosition({-3, -3, 0});
        // The scale differs in z, so the swelling can be checked on each axis.
        seed->transform()->SetLocalScale({2, 2, 1});
        seed->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};  // the pointer hits it
        points = seed->AddComponent<TouchToPoints>();
        points->target = {a, b, c};
        seed->SetActive(true);
        CountClears(points);
    }
    static GameObject* Spot(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Puts the seed at `at` and lets the finger go there (a tap through the pointer).
    void DropAt(Vector3 at) {
        seed->transform()->SetPosition(at);
        // The tap presses and releases on the spot where the seed already is, which makes it a
        // drop without any dragging.
        player.Tap(ScreenOf(at));
    }
    std::vector<std::string> Remaining() const {
        std::vector<std::string> names;
        // An entry that has gone null is listed as "none", so it shows up as a mismatch and is not
        // dereferenced.
        for (auto& t : points->targetList) names.push_back(t ? t->name : "none");
        return names;
    }

    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *markB = nullptr, *seed = nullptr;
    TouchToPoints* points = nullptr;
};

TEST_F(TouchToPointsTest, DefaultsAndSetUp) {
    TouchToPoints fresh;
    EXPECT_EQ(fresh.destroyDistance, 1);
    EXPECT_TRUE(fresh.useSuccessScale);
    EXPECT_EQ(fresh.successScaleValue, 1.5f);
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(points->initScale, (Vector3{2, 2, 1}));
    ASSERT_TRUE(points->touchMove);
    EXPECT_TRUE(points->touchMove->useMove) << "the relay moves it";
}

struct DropCase {
    const char* name;
    Vector3 at;
    std::vector<std::string> remaining;
    bool bFinished;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class TouchToPointsDropTest : public TouchToPointsTest, public testing::WithParamInterface<DropCase> {};

TEST_P(TouchToPointsDropTest, ADropTicksOffTheFirstRemainingTargetInRange) {
    DropAt(GetParam().at);
    // At (0.75, 0, 0) both A and B are 0.75 away, yet only A goes, as it comes first in the list:
    // one drop takes one target.
    EXPECT_EQ(Remaining(), GetParam().remaining);
    EXPECT_EQ(markB->activeSelf(), GetParam().bFinished);
    EXPECT_TRUE(seed->activeSelf());
    EXPECT_TRUE(Near(seed->transform()->position(), GetParam().at)) << "it stays where it was let go";
    EXPECT_EQ(clears, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchToPointsDropTest,
    testing::Values(DropCase{"JustInsideB", kB + Vector3{0.99f, 0, 0}, {"A", "C"}, true},
                    DropCase{"OneUnitFromB", kB + Vector3{1, 0, 0}, {"A", "B", "C"}, false},
                    DropCase{"DepthDoesNotCount", kB + Vector3{0.5f, 0, -20}, {"A", "C"}, true},
                    DropCase{"BetweenAAndB", {0.75f, 0, 0}, {"B", "C"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchToPointsTest, TheLastTargetHidesItAndClearsOnce) {
    // Dragged by the finger from target to target; the relay moves it.
    Carry(ScreenOf({-3, -3, 0}), ScreenOf(kC));
    // The targets are visited as C, B, A, against the order of the list, so the drop has to find
    // the near one wherever it stands.
    Lift();
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"A", "B"}));
    Carry(ScreenOf(kC), ScreenOf(kB));
    Lift();
    EXPECT_TRUE(markB->activeSelf());
    EXPECT_EQ(clears, 0);
    Carry(ScreenOf(kB), ScreenOf(kA));
    Lift();
    EXPECT_TRUE(points->targetList.empty());
    EXPECT_FALSE(seed->activeSelf());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(cleared, points);
}

TEST_F(TouchToPointsTest, ADisabledOneIgnoresDrops) {
    // Here disabling does stop a drop, unlike with TouchToPoint, which still completes.
    points->SetEnabled(false);
    DropAt(kB);
    EXPECT_EQ(Remaining(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(TouchToPointsTest, SwellsEachFrameWhileNearARemainingTarget) {
    seed->transform()->SetPosition(kC + Vector3{0.5f, 0, 0});
    player.Step();
    // Half a unit from C the scale is initScale × 1.5, so (2, 2, 1) becomes (3, 3, 1.5), with no
    // finger down.
    EXPECT_EQ(seed->transform()->localScale(), (Vector3{3, 3, 1.5f}));
    seed->transform()->SetPosition({-3, -3, 0});
    player.Step();
    EXPECT_EQ(seed->transform()->localScale(), (Vector3{2, 2, 1}));

    points->useSuccessScale = false;
    // Right on the target, the nearest it can be, the scale must still be the initial one once the
    // option is off.
    seed->transform()->SetPosition(kC);
    player.Step();
    EXPECT_EQ(seed->transform()->localScale(), (Vector3{2, 2, 1}));
}

TEST_F(TouchToPointsTest, ABoxColliderTakesTheSizeOfTheRectangle) {
    GameObject* go = MakeImage("Card", kCentre, {120, 80})->gameObject();
    // Hidden until both components are on it, so that the box is there to be resized when
    // TouchToPoints starts.
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    go->AddComponent<TouchToPoints>();
    go->SetActive(true);
    EXPECT_EQ(box->size, (Vector2{120, 80}));
}

}  // namespace
}  // namespace game::tool_test
