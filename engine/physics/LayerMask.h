#pragma once
// Layer names and numbers from Settings, and layer masks for the physics queries.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    /// The number of the layer called `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of layer `layer`, or "" when it has none.
    static std::string LayerToName(int layer);
    /// A mask with the bit of every named layer set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
