#pragma once
// Content assets are loaded once per file: the steps every asset type's Load shares.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "engine/system/Paths.h"

namespace engine {

/// A failed load goes into `error` when the caller asked for the text, else to the log.
void ReportAssetError(std::string* error, const std::string& text);

template <class A>
class AssetCache {
  public:
    /// The asset at `contentPath`, made once by `make(fullPath, error)`. Errors read
    /// "<contentPath>: what is wrong"; nullptr after reporting one.
    template <class Make>
    static std::shared_ptr<A> Load(const std::string& contentPath, std::string* error, Make&& make) {
        std::string why;
        std::filesystem::path full = Paths::Resolve(contentPath);
        std::error_code ec;
        if (full.empty()) {
            why = contentPath + ": not a path inside the content folder";
        } else if (auto it = Map().find(full.string()); it != Map().end()) {
            if (error) error->clear();
            return it->second;
        } else if (!std::filesystem::is_regular_file(full, ec)) {
            why = contentPath + ": no such file (" + full.string() + ")";
        } else if (std::shared_ptr<A> asset = make(full, why)) {
            Map().emplace(full.string(), asset);
            if (error) error->clear();
            return asset;
        }
        ReportAssetError(error, why);
        return nullptr;
    }
    /// Forgets every loaded asset of this type (the end of a run, or a test that rewrites files).
    static void Clear() { Map().clear(); }

  private:
    static std::map<std::string, std::shared_ptr<A>>& Map() {
        static std::map<std::string, std::shared_ptr<A>> cache;
        return cache;
    }
};

}  // namespace engine
