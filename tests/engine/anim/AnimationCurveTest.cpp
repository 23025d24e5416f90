/*
 * Fixes how an AnimationCurve finds its value at a time and how it keeps its keys in order. The
 * evaluation tests cover the cubic and straight paths between keys, the wrap modes outside them,
 * infinite tangents, and curves with one key or none. The editing tests all guard one invariant:
 * keys stand in ascending time, no two share a time, and a time that is NaN or infinite is
 * refused. EXPECT_EQ on a value demands the exact float, while ExpectNear and EXPECT_FLOAT_EQ
 * allow for rounding.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Serves as a tangent that makes a step, and as a key time that the constructor must drop.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Point {
    float t, expected;
};

// Checks every point with a near-equality (4 ulps), naming the failing time.
void ExpectNear(const AnimationCurve& curve, const std::vector<Point>& points) {
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "t = " << p.t);
        EXPECT_FLOAT_EQ(curve.Evaluate(p.t), p.expected);
    }
}

// Lets a test compare the order and number of the keys in one expectation.
std::vector<float> Times(const AnimationCurve& curve) {
    std::vector<float> times;
    for (const Keyframe& k : curve.keys) times.push_back(k.time);
    return times;
}

TEST(AnimationCurveTest, DefaultRampIsExactlyTheIdentityAndClamps) {
    const AnimationCurve ramp = AnimationCurve::DefaultRamp();
    // Times such as 0.1 and 0.7 have no exact binary form, so a cubic sum could miss them in the
    // last bit. The last two points lie outside the keys and take the end values.
    const std::vector<Point> points = {{0.f, 0.f},   {0.1f, 0.1f}, {0.25f, 0.25f},   {0.3f, 0.3f},
                                       {0.5f, 0.5f}, {0.7f, 0.7f}, {0.999f, 0.999f}, {1.f, 1.f},
                                       {1.5f, 1.f},  {-0.5f, 0.f}};
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "t = " << p.t);
        EXPECT_EQ(ramp.Evaluate(p.t), p.expected);  // bit for bit
    }
}

TEST(AnimationCurveTest, LinearTakesTheExactStraightPath) {
    // s = 1/3: the straight path gives 0 + 1 * (1/3) exactly.
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 3, 1).Evaluate(1.f), 1.f / 3.f);
    // From (2, 1) to (4, 5): at 2.5 a quarter of the span is done, so 1 + 4 * 0.25 = 2.
    const AnimationCurve line = AnimationCurve::Linear(2, 1, 4, 5);
    EXPECT_EQ(line.Evaluate(2.5f), 2.f);
    EXPECT_EQ(line.Evaluate(3.f), 3.f);
    // The expected value is written in the order of operations the curve has to follow, because
    // 3.7 is not exact and another order could round differently.
    EXPECT_EQ(line.Evaluate(3.7f), 1.f + 4.f * ((3.7f - 2.f) / 2.f));
}

TEST(AnimationCurveTest, EaseInOutFollowsFlatHermite) {
    // Flat tangents leave h01(s) = -2s^3 + 3s^2: h01(.25) = .15625, h01(.5) = .5, h01(.75) = .84375.
    // From 2 to 6 over [0, 2]: 2 + 4 * h01(t / 2).
    ExpectNear(AnimationCurve::EaseInOut(0, 2, 2, 6), {{0.5f, 2.625f}, {1.f, 4.f}, {1.5f, 5.375f}});
}

TEST(AnimationCurveTest, ThreeKeysWithTangentsFollowHermite) {
    // Segment 0: (0, 0, out 2) -> (2, 1, in -1), dt = 2.  Segment 1: (2, 1, out -1) -> (3, 3, in 4), dt = 1.
    // h00 = 2s^3-3s^2+1, h10 = s^3-2s^2+s, h01 = -2s^3+3s^2, h11 = s^3-s^2.
    //  s=.25: h00 .84375 h10 .140625 h01 .15625 h11 -.046875
    //  s=.5 : h00 .5     h10 .125    h01 .5     h11 -.125
    //  s=.75: h00 .15625 h10 .046875 h01 .84375 h11 -.140625
    // t=.5 : .140625*2*2 + .15625*1 + (-.046875)*2*(-1)          = .8125
    // t=1  : .125*4 + .5*1 + (-.125)*2*(-1)                        = 1.25
    // t=1.5: .046875*4 + .84375*1 + (-.140625)*2*(-1)              = 1.3125
    // t=2.5: .5*1 + .125*(-1) + .5*3 + (-.125)*4                   = 1.375
    // t=2.75: .15625*1 + .046875*(-1) + .84375*3 + (-.140625)*4    = 2.078125
    const AnimationCurve curve({{0, 0, 0, 2}, {2, 1, -1, -1}, {3, 3, 4, 0}});
    // The times 2 and 3, not worked out above, fall on keys and give the keys' own values, 1 and
    // 3.
    ExpectNear(curve, {{0.5f, 0.8125f},
                       {1.f, 1.25f},
                       {1.5f, 1.3125f},
                       {2.f, 1.f},
                       {2.5f, 1.375f},
                       {2.75f, 2.078125f},
                       {3.f, 3.f}});
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    // Straight line (1, 0) -> (3, 4): value = 2 * (t - 1) inside; span 2.
    struct Case {
        // `pre` governs times before the first key and `post` those after the last. Each case
        // gives one side a repeating mode and the other Clamp, so a mix-up of the two sides shows.
        WrapMode pre, post;
        float t, expected;
    };
    // Loop takes the remainder of t - 1 by the span: 5.5 gives 4.5, then 0.5, so time 1.5 and
    // value 1. PingPong uses twice the span: 3.5 gives 2.5 of 4, which is past the turn, so 4 -
    // 2.5 = 1.5, time 2.5 and value 3. Before the first key the remainder has to come out
    // positive: -0.5 gives -1.5, then 0.5, so time 1.5 again.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Loop, 4.f, 2.f},       // 4 -> 2
        {WrapMode::Clamp, WrapMode::Loop, 5.5f, 1.f},      // 5.5 -> 1.5
        {WrapMode::Clamp, WrapMode::Loop, 7.f, 0.f},       // 7 -> 1 (start of the third lap)
        {WrapMode::Loop, WrapMode::Clamp, 0.f, 2.f},       // 0 -> 2
        {WrapMode::Loop, WrapMode::Clamp, -0.5f, 1.f},     // -.5 -> 1.5
        {WrapMode::Loop, WrapMode::Clamp, 4.f, 4.f},       // post still clamps
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 3.f},  // 3.5 -> 2.5 (on the way back)
        {WrapMode::Clamp, WrapMode::PingPong, 4.f, 2.f},   // 4 -> 2
        {WrapMode::Clamp, WrapMode::PingPong, 5.5f, 1.f},  // 5.5 -> 1.5 (forward again)
        {WrapMode::PingPong, WrapMode::Clamp, 0.5f, 1.f},  // .5 -> 1.5
        {WrapMode::PingPong, WrapMode::Clamp, 0.f, 2.f},   // 0 -> 2
        {WrapMode::PingPong, WrapMode::Clamp, -1.f, 4.f},  // -1 -> 3 (the far end)
        {WrapMode::PingPong, WrapMode::Clamp, 4.f, 4.f},   // post still clamps
    };
    for (const Case& c : cases) {
        // A new curve for each case, so no wrap mode carries over.
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 4);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        SCOPED_TRACE(testing::Message() << "pre " << static_cast<int>(c.pre) << " post "
                                        << static_cast<int>(c.post) << " t = " << c.t);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected);
    }
}

TEST(AnimationCurveTest, EveryClampModeHoldsTheEndValues) {
    // Once belongs here too: past the last key it stays at 6 and does not fall back to the first
    // value.
    for (WrapMode mode : {WrapMode::Default, WrapMode::Once, WrapMode::Clamp, WrapMode::ClampForever}) {
        AnimationCurve curve = AnimationCurve::EaseInOut(1, 2, 3, 6);
        curve.preWrapMode = mode;
        curve.postWrapMode = mode;
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode));
        EXPECT_EQ(curve.Evaluate(-10.f), 2.f);
        // 0.9 and 3.1 lie just outside the keys at 1 and 3, where a curve that ran on past its
        // ends would already show.
        EXPECT_EQ(curve.Evaluate(0.9f), 2.f);
        EXPECT_EQ(curve.Evaluate(3.1f), 6.f);
        EXPECT_EQ(curve.Evaluate(100.f), 6.f);
    }
}

TEST(AnimationCurveTest, InfiniteTangentHoldsUntilTheNextKey) {
    // A key reads time, value, in tangent, out tangent. The infinite out tangent keeps the value
    // at 1 right up to time 1, where it jumps to 5. The next segment has flat tangents, so halfway
    // it gives (5 + 9) / 2 = 7.
    const AnimationCurve steppedOut({{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 9, 0, 0}});
    ExpectNear(steppedOut, {{0.f, 1.f}, {0.5f, 1.f}, {0.999f, 1.f}, {1.f, 5.f}, {1.5f, 7.f}});
    // An infinite tangent on the arriving side of the segment has the same effect as one on the
    // leaving side.
    const AnimationCurve steppedIn({{0, 1, 0, 0}, {1, 5, kInf, 0}});
    ExpectNear(steppedIn, {{0.5f, 1.f}, {1.f, 5.f}});
    const AnimationCurve constant = AnimationCurve::Constant(0, 4, 3);
    ExpectNear(constant, {{-1.f, 3.f}, {2.f, 3.f}, {5.f, 3.f}});
}

TEST(AnimationCurveTest, OneKeyOrNoKeys) {
    AnimationCurve none;
    // With no keys there is no span to repeat, so even Loop must give 0.
    none.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(none.Evaluate(1.f), 0.f);
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(none.firstKeyTime(), 0.f);
    EXPECT_EQ(none.lastKeyTime(), 0.f);

    AnimationCurve one({{2, 7}});
    // A single key has a span of zero, by which no time can be folded, so both modes must give the
    // key's value everywhere.
    one.preWrapMode = WrapMode::PingPong;
    one.postWrapMode = WrapMode::Loop;
    ExpectNear(one, {{-5.f, 7.f}, {2.f, 7.f}, {9.f, 7.f}});
    EXPECT_EQ(one.lastKeyTime(), 2.f);

    // Factories given one time make a single key rather than two at the same time.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 3).length(), 1);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 2, 1, 3).length(), 1);
    EXPECT_EQ(AnimationCurve::Constant(1, 1, 3).length(), 1);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key ends up, not the order of adding: 0 goes in front of
    // 2 and gets index 0, then 1 lands between them at index 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(Keyframe{3, 30, 1, 1}), 3);
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(curve.firstKeyTime(), 0.f);
    EXPECT_EQ(curve.lastKeyTime(), 3.f);

    // A taken time gives -1 and changes nothing: the key at 1 keeps its value 10, as checked
    // below.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    // NaN compares false with every number, so it has no place in an ordered list.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 99), -1);
    EXPECT_EQ(curve.length(), 4);
    EXPECT_EQ(curve.keys[1].value, 10.f);
}

TEST(AnimationCurveTest, ConstructorSortsAndDropsRepeatedTimes) {
    // Of the two keys at time 2 the first one given wins, so 20 stays and 99 goes. The infinite
    // time is dropped as well, which leaves three of the five.
    const AnimationCurve curve({{2, 20}, {0, 0}, {2, 99}, {1, 10}, {kInf, 5}});
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(curve.keys[2].value, 20.f);
}

TEST(AnimationCurveTest, MoveKeyResortsAndStopsAtATakenTime) {
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 20}});
    // The result is the key's new index: moved from 0 to 1.5 it passes the key at 1, so an index
    // held from before now means another key.
    EXPECT_EQ(curve.MoveKey(0, {1.5f, 5}), 1);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(curve.keys[1].value, 5.f);

    // Onto the key at 2: keeps its old time 1 but takes the new value.
    EXPECT_EQ(curve.MoveKey(0, {2, 7}), 0);
    EXPECT_EQ(Times(curve), (std::vector<float>{1, 1.5f, 2}));
    EXPECT_EQ(curve.keys[0].value, 7.f);
    // The key already at time 2 is left as it was by the refused move.
    EXPECT_EQ(curve.keys[2].value, 20.f);

    // With three keys the valid indices are 0 to 2, so both calls fall just outside and must leave
    // the curve alone.
    EXPECT_EQ(curve.MoveKey(3, {4, 4}), -1);
    EXPECT_EQ(curve.MoveKey(-1, {4, 4}), -1);
    EXPECT_EQ(curve.length(), 3);
}

TEST(AnimationCurveTest, RemoveKey) {
    AnimationCurve curve({{0, 0}, {1, 10}, {2, 20}});
    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_EQ(Times(curve), (std::vector<float>{0, 2}));
    // Index 2 was valid until the removal above; with two keys left it is one past the end.
    EXPECT_FALSE(curve.RemoveKey(2));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve.length(), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 10.f);  // flat tangents, halfway: 0 + 20 * h01(.5)
}

}  // namespace
}  // namespace engine
