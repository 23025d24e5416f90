/*
 * Holds the state shared while a file is read or a subtree copied: errors, source lines, postponed
 * references and the original-to-copy map. Readers record errors and queue object paths as they
 * go; once the objects exist, ResolveRefs looks up each path, runs its binder and adds what failed
 * to the same error list.
 */
#include "engine/data/Contexts.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Empty parts are dropped, so "/A//B/" gives A and B.
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Among children of the same name the first wins.
GameObject* Child(GameObject* go, const std::string& name) {
    for (int i = 0; i < go->childCount(); ++i)
        if (go->GetChild(i)->name == name) return go->GetChild(i);
    return nullptr;
}

// "/A/B" from the roots; "./B", "../B", "B" or "." from `from`.
GameObject* FindByPath(const std::string& path, GameObject* from, const std::vector<GameObject*>& roots) {
    auto parts = Split(path);
    GameObject* at = nullptr;
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        if (parts.empty()) return nullptr;
        for (GameObject* r : roots)
            if (r->name == parts[0]) {
                at = r;
                break;
            }
        i = 1;
    } else {
        at = from;
    }
    for (; at && i < parts.size(); ++i) {
        if (parts[i] == ".") continue;
        // Going up from a root gives nullptr, which ends the loop and makes the path unresolved.
        at = parts[i] == ".." ? at->parent() : Child(at, parts[i]);
    }
    return at;
}
}  // namespace

int SourceLines::Of(const Object* o, std::string_view field) const {
    if (!field.empty())
        if (auto it = fields.find({o, std::string(field)}); it != fields.end()) return it->second;
    auto it = objects.find(o);
    return it == objects.end() ? 0 : it->second;
}

std::string LoadError::ToString() const {
    std::string s = file;
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
    if (!objectPath.empty()) s += objectPath + ": ";
    if (!field.empty()) s += field + ": ";
    return s + message;
}

void ReadContext::Fail(const Node& at, std::string message) {
    errors.push_back({file, at.line, objectPath, field, std::move(message)});
}

void ReadContext::Fail(const Node::Member& key, std::string message) {
    // A key without a line of its own falls back to its value's line.
    errors.push_back({file, key.line ? key.line : key.second.line, objectPath, field, std::move(message)});
}

void ReadContext::DeferRef(const Node& at, std::string path, Binder bind) {
    // Location and starting object are saved now, because the context will have moved on to other
    // objects by the time the path is resolved.
    m_pending.push_back({{file, at.line, objectPath, field, {}}, std::move(path), object, std::move(bind)});
}

void ReadContext::ResolveRefs(const std::vector<GameObject*>& roots) {
    for (auto& p : m_pending) {
        GameObject* target = FindByPath(p.path, p.from, roots);
        std::string problem = target ? p.bind(target) : "no object at the path \"" + p.path + "\"";
        if (!problem.empty()) {
            LoadError e = p.where;
            e.message = std::move(problem);
            errors.push_back(std::move(e));
        }
    }
    // Emptied so that a second call doesn't bind or report the same references again.
    m_pending.clear();
}

Object* CopyContext::Remap(Object* original) const {
    auto it = copies.find(original);
    // References that lead out of the copied subtree keep pointing at the original.
    return it != copies.end() ? it->second : original;
}

}  // namespace engine
