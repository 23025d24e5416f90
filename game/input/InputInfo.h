#pragma once
// One event of the input chain and its two values.
#include <variant>

#include "engine/core/Vector.h"
#include "game/input/InputEvent.h"

namespace game {

/// A value of an input event: empty, a screen position or movement in pixels, or a zoom amount.
using InputParam = std::variant<std::monostate, engine::Vector2, float>;

struct InputInfo {
    InputEvent inputEvent = InputEvent::eTouch1Down;
    /// The pointer's screen position (pixels), or the zoom amount.
    InputParam param1;
    /// The movement since the pointer's last recorded position, or empty.
    InputParam param2;

    /// `param` as a 2D vector; zero when it holds none.
    static engine::Vector2 AsVector2(const InputParam& param);
    /// `param` as a float; 0 when it holds none.
    static float AsFloat(const InputParam& param);
};

}  // namespace game
