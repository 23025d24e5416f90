#pragma once
// A 3-component vector as the saved records store it: a JSON object {"x": , "y": , "z": }. It is an
// engine::Vector3 in every other use.
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace game {

struct SavedVector3 : engine::Vector3 {
    using engine::Vector3::Vector3;
    /// (0, 0, 0).
    constexpr SavedVector3() = default;
    /// The vector as it is.
    constexpr SavedVector3(const engine::Vector3& v) : engine::Vector3(v) {}  // NOLINT: a Vector3 saves as-is

    static void Reflect(engine::Fields<SavedVector3>& f);
};

}  // namespace game
