#pragma once
// A plain pair of integer coordinates.
#include <cstdint>

namespace game {

class Point {
  public:
    std::int32_t x;
    std::int32_t y;

    /// Both coordinates, as given.
    Point(std::int32_t x, std::int32_t y);
};

}  // namespace game
