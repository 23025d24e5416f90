/*
 * Turns an asset name without extension into a file and remembers what was loaded. The Load
 * template asks Cached first, then FindFile, and calls Store only after a successful load, so a
 * name that failed is searched for and warned about again on the next call. The cache holds shared
 * pointers, which keeps an asset alive until ClearCache.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
const std::string kFolder = "resources/";

// The type is part of the key because Load casts the void pointer back to T unchecked.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<void> Resources::Cached(std::type_index type, const std::string& path) {
    auto it = Cache().find({type, path});
    return it != Cache().end() ? it->second : nullptr;
}

void Resources::Store(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    Cache()[{type, path}] = std::move(asset);
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    for (const std::string& ext : extensions) {
        std::string relative = kFolder + path + ext;
        std::filesystem::path full = Paths::Resolve(relative);
        std::error_code ec;
        // With `ec` a path that cannot be examined counts as absent instead of throwing, and the
        // next extension is tried.
        if (!full.empty() && std::filesystem::is_regular_file(full, ec)) return relative;
    }
    return {};
}

void Resources::LogMissing(const std::string& path, const std::vector<std::string>& extensions,
                           const std::string& error) {
    // A non-empty error means a file was found but did not load, so the list of names tried would
    // mislead.
    if (!error.empty()) {
        Debug::LogWarning("Resources: '" + path + "': " + error);
        return;
    }
    std::string tried;
    for (const std::string& ext : extensions) tried += (tried.empty() ? "" : ", ") + kFolder + path + ext;
    Debug::LogWarning("Resources: no resource '" + path + "' (tried " + tried + ")");
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace engine
