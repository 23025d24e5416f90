/*
 * Owns a scene's root objects and finds objects by name or slash-separated path.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}
// Defined here, where GameObject is a complete type, as deleting through unique_ptr requires.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : m_roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    // Without a slash, npos makes this the whole path.
    std::string first = path.substr(0, slash);
    for (auto& r : m_roots) {
        if (r->name != first) continue;
        if (slash == std::string::npos) return r.get();
        // On a miss the loop goes on, since another root may have the same name.
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject* go = object.get();
    go->m_parent = nullptr;
    m_roots.push_back(std::move(object));
    go->SetSceneRecursive(this);
    return go;
}

}  // namespace engine
