#include "engine/data/Prefab.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Yaml.h"
#include "engine/data/ObjectReader.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Prefab>>& Cache() {
    static std::map<std::string, std::shared_ptr<Prefab>> cache;
    return cache;
}
// Real prefabs nest two or three deep; each level of instances is a level of readers on the stack.
constexpr size_t kMaxDepth = 32;

// The prefabs being loaded, outermost first: each holds an instance of the next.
std::vector<std::string>& Loading() {
    static std::vector<std::string> loading;
    return loading;
}

std::string Chain(const std::string& last) {
    std::string chain;
    for (auto& p : Loading()) chain += p + " > ";
    return chain + last;
}
}  // namespace

std::shared_ptr<Prefab> Prefab::Load(const std::string& contentPath, std::vector<LoadError>& errors) {
    auto full = Paths::Resolve(contentPath);
    // Keyed by the file, not the name: a test or a mod may point the content folder elsewhere.
    if (auto it = Cache().find(full.string()); it != Cache().end()) return it->second;
    if (std::ranges::find(Loading(), contentPath) != Loading().end()) {
        errors.push_back({contentPath, 0, "", "", "the prefab contains an instance of itself"});
        return nullptr;
    }
    if (Loading().size() >= kMaxDepth) {
        errors.push_back(
            {contentPath, 0, "", "",
             "prefabs nest deeper than " + std::to_string(kMaxDepth) + ": " + Chain(contentPath)});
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
    Loading().push_back(contentPath);
    ReadContext ctx;
    ctx.file = contentPath;
    auto go = ObjectReader(ctx).Read(root, "");
    if (go) ctx.ResolveRefs({go.get()});
    Loading().pop_back();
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
