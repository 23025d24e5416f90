#pragma once
// Assets by name under content/resources, without the extension: Resources::Load<Sprite>("Deco/Icon/item_01")
// tries resources/Deco/Icon/item_01.svg, then .png. Results are cached by type and name.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Sprite;
class Material;

/// The extensions Resources tries for an asset type, in order; another type adds its own ResourceExtensions.
template <class T>
struct ResourceExtensions {
    static std::vector<std::string> List() { return {""}; }
};
template <>
struct ResourceExtensions<Sprite> {
    static std::vector<std::string> List() { return {".svg", ".png"}; }
};
template <>
struct ResourceExtensions<Material> {
    static std::vector<std::string> List() { return {".mat.yaml", ".yaml"}; }
};

class Resources {
  public:
    /// The asset named `path` under content/resources, or nullptr and a logged warning when no file fits.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if (auto hit = Cached(typeid(T), path)) return std::static_pointer_cast<T>(hit);
        std::string file = FindFile(path, ResourceExtensions<T>::List());
        std::string error;
        std::shared_ptr<T> asset = file.empty() ? nullptr : T::Load(file, &error);
        if (!asset) {
            LogMissing(path, ResourceExtensions<T>::List(), error);
            return nullptr;
        }
        Store(typeid(T), path, asset);
        return asset;
    }
    /// Forgets the cache (end of a run).
    static void ClearCache();

  private:
    static std::shared_ptr<void> Cached(std::type_index type, const std::string& path);
    static void Store(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
    /// The content-relative path of the first file that exists, or "".
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static void LogMissing(const std::string& path, const std::vector<std::string>& extensions,
                           const std::string& error);
};

}  // namespace engine
