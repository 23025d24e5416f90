// Angle helpers: directions to degrees counterclockwise as seen on screen, degrees to unit vectors, and
// folding into -180..180.
#include "game/foundation/CommonFunc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Vector3;
using game::CommonFunc;

// Absolute tolerance for results that pass through trigonometry. Near 180 neighbouring floats lie
// about 0.000015 apart, so this leaves room for some six rounding steps.
constexpr float kEps = 1e-4f;

struct FoldCase {
    float degree;
    float folded;
};

class GetDegreeAbsTest : public testing::TestWithParam<FoldCase> {};

TEST_P(GetDegreeAbsTest, FoldsIntoMinus180To180) {
    EXPECT_FLOAT_EQ(CommonFunc::GetDegreeAbs(GetParam().degree), GetParam().folded);
}

// Both ends of the range are kept, with the sign of the input: 540 - 360 = 180, but -540 + 360 =
// -180. The 725 cases need two turns taken off (725 - 720 = 5), so a single correction by 360
// would not pass.
INSTANTIATE_TEST_SUITE_P(Degrees, GetDegreeAbsTest,
                         testing::Values(FoldCase{540, 180}, FoldCase{-190, 170}, FoldCase{-540, -180},
                                         FoldCase{180, 180}, FoldCase{-180, -180}, FoldCase{181, -179},
                                         FoldCase{725, 5}, FoldCase{-725, -5}, FoldCase{0, 0},
                                         FoldCase{90, 90}));

// Selects the function under test, so that one table can cover both GetDegree overloads and
// GetDegreeZ.
enum class Fn { Between, Heading, FromY };

// Only Between reads v2; the other rows leave it at {}.
struct AngleCase {
    const char* name;
    Fn fn;
    Vector3 v1;
    Vector3 v2;
    float degree;
};

float Angle(const AngleCase& c) {
    switch (c.fn) {
        case Fn::Between:
            return CommonFunc::GetDegree(c.v1, c.v2);
        case Fn::Heading:
            return CommonFunc::GetDegree(c.v1);
        case Fn::FromY:
            return CommonFunc::GetDegreeZ(c.v1);
    }
    // Reached only by a value outside the enum. NaN fails every EXPECT_NEAR, so such a row could
    // not pass unnoticed.
    return NAN;
}

class GetDegreeTest : public testing::TestWithParam<AngleCase> {};

TEST_P(GetDegreeTest, GivesTheDirectionsAngle) { EXPECT_NEAR(Angle(GetParam()), GetParam().degree, kEps); }

// In BetweenDiagonal the difference v1 - v2 is (2, 2, 13); x and y are equal, so the angle is 45
// and the 13 in z must not matter. FromYUpLeft, (-1, 1), lies 135 degrees from +x and so 45 from
// +y. FromYDownRight, (1, -1), lies at -45 from +x and so at -135 from +y.
INSTANTIATE_TEST_SUITE_P(
    Directions, GetDegreeTest,
    testing::Values(
        // From v2 to v1 in the xy-plane, from +x; z ignored.
        AngleCase{"BetweenUp", Fn::Between, {0, 1, 0}, {0, 0, 0}, 90},
        AngleCase{"BetweenDown", Fn::Between, {0, 0, 0}, {0, 1, 0}, -90},
        AngleCase{"BetweenDiagonal", Fn::Between, {3, 3, 9}, {1, 1, -4}, 45},
        AngleCase{"BetweenBackLeft", Fn::Between, {-1, -1, 0}, {0, 0, 0}, -135},
        AngleCase{"BetweenSame", Fn::Between, {2, 5, 0}, {2, 5, 7}, 0},
        // Heading in the xz-plane from +z towards +x; y ignored.
        AngleCase{"HeadingForward", Fn::Heading, {0, 5, 1}, {}, 0},
        AngleCase{"HeadingRight", Fn::Heading, {1, 0, 0}, {}, 90},
        AngleCase{"HeadingLeft", Fn::Heading, {-2, 0, 0}, {}, -90},
        AngleCase{"HeadingBackRight", Fn::Heading, {1, 0, -1}, {}, 135},
        AngleCase{"HeadingNone", Fn::Heading, {0, 3, 0}, {}, 0},
        // From +y counterclockwise in the xy-plane; z ignored.
        AngleCase{"FromYRight", Fn::FromY, {1, 0, 0}, {}, -90},
        AngleCase{"FromYLeft", Fn::FromY, {-1, 0, 4}, {}, 90},
        AngleCase{"FromYUpLeft", Fn::FromY, {-1, 1, 0}, {}, 45},
        AngleCase{"FromYDownRight", Fn::FromY, {1, -1, 0}, {}, -135},
        AngleCase{"FromYNone", Fn::FromY, {0, 0, 1}, {}, 0},
        AngleCase{"FromYNoneSignedZeros", Fn::FromY, {0, -0.f, 0}, {}, 0}),  // atan2 alone gives -180
    [](const auto& info) { return std::string(info.param.name); });

// Straight backwards is both 180 and -180, and atan2 picks the sign from the sign of a zero
// component. These directions are therefore kept out of the table and compared by magnitude only.
TEST(CommonFunc, OppositeDirectionsGiveAMagnitudeOf180) {
    EXPECT_NEAR(std::fabs(CommonFunc::GetDegree({-1, 0, 0}, {0, 0, 0})), 180, kEps);
    EXPECT_NEAR(std::fabs(CommonFunc::GetDegree(Vector3{0, 0, -1})), 180, kEps);
    EXPECT_NEAR(std::fabs(CommonFunc::GetDegreeZ({0, -1, 0})), 180, kEps);
}

// One angle with the unit vector expected from each of the two functions.
struct VectorCase {
    float degree;
    Vector3 fromZ;  // GetVectorFromDegree
    Vector3 fromY;  // GetVectorFromDegreeZ
};

class VectorFromDegreeTest : public testing::TestWithParam<VectorCase> {};

TEST_P(VectorFromDegreeTest, TurnsTheReferenceAxis) {
    Vector3 z = CommonFunc::GetVectorFromDegree(GetParam().degree);
    Vector3 y = CommonFunc::GetVectorFromDegreeZ(GetParam().degree);
    // Checks both results component by component, so the axis that each function leaves at 0 is
    // covered too: y for the first, z for the second.
    for (auto [got, want] : {std::pair{z, GetParam().fromZ}, std::pair{y, GetParam().fromY}}) {
        EXPECT_NEAR(got.x, want.x, kEps);
        EXPECT_NEAR(got.y, want.y, kEps);
        EXPECT_NEAR(got.z, want.z, kEps);
    }
}

// The two functions turn x in opposite senses: at 30 degrees the first gives (sin, 0, cos) = (0.5,
// 0, 0.866) and the second (-sin, cos, 0) = (-0.5, 0.866, 0).
INSTANTIATE_TEST_SUITE_P(Degrees, VectorFromDegreeTest,
                         testing::Values(VectorCase{0, {0, 0, 1}, {0, 1, 0}},
                                         VectorCase{90, {1, 0, 0}, {-1, 0, 0}},
                                         VectorCase{-90, {-1, 0, 0}, {1, 0, 0}},
                                         VectorCase{180, {0, 0, -1}, {0, -1, 0}},
                                         VectorCase{30, {0.5f, 0, 0.8660254f}, {-0.5f, 0.8660254f, 0}}));

// Ties each vector function to its angle function, so a sign changed in only one of a pair shows
// up here. The angles stay inside -180..180, because 180 itself could read back with either sign.
TEST(CommonFunc, AVectorFromADegreeReadsBackAsThatDegree) {
    for (float d : {-170.f, -45.f, 10.f, 100.f, 179.f}) {
        EXPECT_NEAR(CommonFunc::GetDegree(CommonFunc::GetVectorFromDegree(d)), d, kEps);
        EXPECT_NEAR(CommonFunc::GetDegreeZ(CommonFunc::GetVectorFromDegreeZ(d)), d, kEps);
    }
}

}  // namespace
