/*
 * Keeps two integers exactly as passed, without any range check.
 */
#include "game/foundation/Point.h"

namespace game {

Point::Point(std::int32_t x, std::int32_t y) : x(x), y(y) {}

}  // namespace game
