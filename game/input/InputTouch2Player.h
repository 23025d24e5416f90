#pragma once
// The touch-screen core: splits the screen between two players (left and right halves, bottom and top
// halves, or all of it for the first player) and reports each touch's down, move and up as its player's.
#include <array>

#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/input/InputCore.h"

namespace game {

class InputTouch2Player : public InputCore {
  public:
    /// The last position of touch 0 and touch 1, screen pixels.
    std::array<engine::Vector2, 2> position{};
    /// 1: left and right halves; 0: bottom and top halves; any other value: every touch is the first
    /// player's.
    int divideMode = 0;
    /// The screen coordinate where the second player's half begins, pixels.
    float bound = 0;

    static void Reflect(engine::Fields<InputTouch2Player>& f);

  protected:
    /// Places the bound at the middle of the divided side.
    void Start() override;
    /// Reports the first two touches' begin, move and end.
    void Update() override;

  private:
    bool IsFirstPlayer(engine::Vector2 pos) const;
};

}  // namespace game
