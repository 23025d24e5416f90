#pragma once
// Angle helpers between directions and degrees. Counterclockwise as seen on screen: x to the right, y up.
#include "engine/core/Vector.h"

namespace game {

class CommonFunc {
  public:
    /// The direction from `v2` to `v1` in the xy-plane (z ignored), counterclockwise from +x, in
    /// -180..180; 0 when they coincide.
    static float GetDegree(engine::Vector3 v1, engine::Vector3 v2);
    /// The heading of `v1` in the xz-plane (y ignored), from +z towards +x, in -180..180; 0 for none.
    static float GetDegree(engine::Vector3 v1);
    /// The direction of `v1` in the xy-plane (z ignored) from +y, counterclockwise, in -180..180; 0 for
    /// none.
    static float GetDegreeZ(engine::Vector3 v1);
    /// +z turned by `degree` about the y-axis towards +x: (sin, 0, cos).
    static engine::Vector3 GetVectorFromDegree(float degree);
    /// +y turned counterclockwise by `degree`: (-sin, cos, 0).
    static engine::Vector3 GetVectorFromDegreeZ(float degree);
    /// `degree` folded into -180..180.
    static float GetDegreeAbs(float degree);
};

}  // namespace game
