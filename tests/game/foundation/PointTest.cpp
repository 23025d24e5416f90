/*
 * Checks that a point keeps a negative and the largest 32-bit coordinate unchanged, and pins both
 * field types at compile time.
 */
#include "game/foundation/Point.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace {

TEST(Point, HoldsBothSigned32BitCoordinatesAsGiven) {
    static_assert(std::is_same_v<decltype(game::Point::x), std::int32_t>);
    static_assert(std::is_same_v<decltype(game::Point::y), std::int32_t>);
    game::Point p(-7, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.x, -7);
    EXPECT_EQ(p.y, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
