/*
 * Decides when a brush picture counts as cleared, then writes its remaining pixels in portions
 * sized by elapsed game time.
 */
#include "game/events/brush/BrushFinish.h"

#include <cmath>

#include "game/events/brush/BrushStamp.h"
#include "game/foundation/TimeManager.h"

namespace game {
using namespace engine;

// With 1000 pixels and a ratio of 0.25, 249 left is cleared and 250 is not.
bool BrushFinish::IsCleared(int remaining, float clearRatio, std::int32_t totalCount) {
    return static_cast<float>(remaining) < clearRatio * static_cast<float>(totalCount);
}

// Speed is in pixels per game second: 6000 remaining over 0.5 s gives 12000, so a resume 0.125 s
// later takes 1500.
BrushFinish::BrushFinish(BrushPointList& points)
    : m_speed(static_cast<int>(std::floor(static_cast<float>(points.Count()) / kClearTime))),
      m_checkTime(TimeManager::instance()->scaledGameTime) {
    points.OrderRemaining();  // so that every resume costs what its quota takes
}

bool BrushFinish::Resume(Texture2D& texture, BrushPointList& points, const Color32* eraseColor) {
    const float now = TimeManager::instance()->scaledGameTime;
    const float dt = now - m_checkTime;
    m_checkTime = now;
    const int quota = static_cast<int>(std::floor(dt * static_cast<float>(m_speed)));
    Color32* pixels = texture.data();
    const std::size_t W = static_cast<std::size_t>(texture.width());
    BrushStamp::Box written;
    points.TakeFirst(quota, [&](int x, int y) {
        pixels[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)] =
            eraseColor ? *eraseColor : points.ColorAt(x, y);
        written.Add(x, y);
    });
    // An empty box has no valid rectangle to mark.
    if (!written.empty()) written.MarkOn(texture);
    texture.Apply();
    return points.Empty();
}

}  // namespace game
