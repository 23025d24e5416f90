#include "engine/data/Prefab.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Yaml.h"
#include "engine/data/ObjectReader.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Prefab>>& Cache() {
    static std::map<std::string, std::shared_ptr<Prefab>> cache;
    return cache;
}
std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}
}  // namespace

std::shared_ptr<Prefab> Prefab::Load(const std::string& contentPath, std::vector<LoadError>& errors) {
    auto full = Paths::Resolve(contentPath);
    // Keyed by the file, not the name: a test or a mod may point the content folder elsewhere.
    if (auto it = Cache().find(full.string()); it != Cache().end()) return it->second;
    if (Loading().count(contentPath)) {
        errors.push_back({contentPath, 0, "", "", "the prefab contains an instance of itself"});
        return nullptr;
    }
    Node root;
    std::string error;
    int line = 0;
    std::error_code ec;
    if (full.empty() || !std::filesystem::is_regular_file(full, ec)) {
        errors.push_back({contentPath, 0, "", "", full.empty() ? "not a content path" : "no such file"});
        return nullptr;
    }
    if (!ParseYamlFile(full.string(), root, error, &line)) {
        errors.push_back({contentPath, line, "", "", error});
        return nullptr;
    }
    Loading().insert(contentPath);
    ReadContext ctx;
    ctx.file = contentPath;
    auto go = ObjectReader(ctx).Read(root, "");
    if (go) ctx.ResolveRefs({go.get()});
    Loading().erase(contentPath);
    if (!go || ctx.failed()) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->path = contentPath;
    prefab->root = std::move(go);
    Cache()[full.string()] = prefab;
    return prefab;
}

std::shared_ptr<Prefab> Prefab::Load(const std::string& contentPath, std::string* error) {
    std::vector<LoadError> errors;
    auto prefab = Load(contentPath, errors);
    if (error)
        for (auto& e : errors) *error += (error->empty() ? "" : "\n") + e.ToString();
    return prefab;
}

void Prefab::ClearCache() { Cache().clear(); }

}  // namespace engine
