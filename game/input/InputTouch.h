#pragma once
// A touch core for one player: one finger gives down, move and up; a second finger gives a second down,
// then zooms by how far the two fingers spread or pinch.
#include <array>

#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/input/InputCore.h"

namespace game {

class InputTouch : public InputCore {
  public:
    /// Which slot of `position` holds touch 0 (0 or 1).
    int index = 0;
    /// The last positions of the two fingers, screen pixels.
    std::array<engine::Vector2, 2> position{};

    static void Reflect(engine::Fields<InputTouch>& f);

  protected:
    /// Starts with touch 0 in slot 0.
    void Start() override;
    /// Single-touch processing with one touch, two-touch processing with two, nothing otherwise.
    void Update() override;

  private:
    void SingleTouch();
    void TwoTouches();
    engine::Vector2& Slot(int slot) { return position[static_cast<size_t>(slot)]; }
};

}  // namespace game
