/*
 * Looks layers up in Settings on each call and folds named ones into an unsigned mask, so that bit
 * 31 can be set too.
 */
#include "engine/physics/LayerMask.h"

#include <cstdint>

#include "engine/system/Settings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return Settings::LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) { return Settings::LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = Settings::LayerIndex(name);
        // Drops the -1 of an unknown name, which must not be shifted by; layers 0 and 3 give 1 | 8
        // = 9.
        if (layer >= 0 && layer < Settings::kMaxLayers) mask |= std::uint32_t{1} << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
