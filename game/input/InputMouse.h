#pragma once
// The desktop core: the left button is the first player's finger, the right button the second's, and the
// wheel zooms.
#include <array>

#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/input/InputCore.h"

namespace game {

class InputMouse : public InputCore {
  public:
    /// The last recorded pointer position, screen pixels.
    engine::Vector2 mousePosition;
    /// Left and right button held.
    std::array<bool, 2> buttonDown{false, false};

    static void Reflect(engine::Fields<InputMouse>& f);

  protected:
    /// Reports this frame's button edges, the drag movement and the wheel.
    void Update() override;
};

}  // namespace game
