#pragma once
// The end of a brush picture once it is cleared: the cleared test, and the automatic finish that writes the
// remaining pixels in insertion order over about half a second of game time, a quota per resume in
// proportion to the game time that passed.
#include <cstdint>

#include "engine/render/Texture2D.h"
#include "game/events/brush/BrushPointList.h"

namespace game {

class BrushFinish {
  public:
    /// How long the finish takes, in game seconds.
    static constexpr float kClearTime = 0.5f;
    /// The wait between two resumes, in seconds.
    static constexpr float kClearWait = 0.016666f;

    /// Whether fewer than clearRatio × totalCount registered pixels remain (compared as floats).
    static bool IsCleared(int remaining, float clearRatio, std::int32_t totalCount);

    /// The start of the finish: the speed from what remains in `points` now, and the game time.
    explicit BrushFinish(BrushPointList& points);
    /// One resume: writes the quota of the game time since the previous one (all that remains when it
    /// rounds to 0 or below) into `texture`, `eraseColor` when given, else each pixel's stored colour, and
    /// takes them out of `points`; uploads `texture`. True when no pixel is left.
    bool Resume(engine::Texture2D& texture, BrushPointList& points, const engine::Color32* eraseColor);

  private:
    int m_speed = 0;
    float m_checkTime = 0;
};

}  // namespace game
