#pragma once
// Names of animatable properties and how to set them, so clips can drive components of any layer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class AnimationBindings {
  public:
    /// Writes one sampled value to an object; false when the object lacks what the property needs.
    using Setter = std::function<bool(GameObject*, float)>;

    /// Adds a property (or replaces the setter of one already known). Pointers from Find stay valid.
    static void Register(std::string property, Setter set);
    /// The setter of a property, or nullptr when none is registered under that name.
    static const Setter* Find(std::string_view property);
    /// Every registered name, sorted (for error hints).
    static std::vector<std::string> Names();

    /// The transform properties: localPosition.x/y/z, anchoredPosition.x/y, localScale.x/y/z,
    /// localEulerAngles.z and active. Later calls do nothing; Find calls it first.
    static void RegisterDefaults();
};

}  // namespace engine
