/*
 * Overwrites the caller's string with a load failure, or logs it without one.
 */
#include "engine/data/AssetCache.h"

#include "engine/core/Debug.h"

namespace engine {

void ReportAssetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    else
        Debug::LogError(text);
}

}  // namespace engine
