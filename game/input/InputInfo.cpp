/*
 * Reads an event value by type without throwing: asking a zoom's float for a vector gives zero.
 */
#include "game/input/InputInfo.h"

namespace game {

engine::Vector2 InputInfo::AsVector2(const InputParam& param) {
    const auto* v = std::get_if<engine::Vector2>(&param);
    return v ? *v : engine::Vector2{};
}

float InputInfo::AsFloat(const InputParam& param) {
    const auto* f = std::get_if<float>(&param);
    return f ? *f : 0.f;
}

}  // namespace game
