#pragma once
// A node of a scene: a name, a layer, an active flag, components (the first is its Transform) and children.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

/// The class name of a type without namespaces, as scene files and logs use it.
const std::string& TypeNameOf(const std::type_info& type);
template <class T>
const std::string& TypeName() {
    static const std::string& name = TypeNameOf(typeid(T));
    return name;
}

class GameObject final : public Object {
  public:
    std::string name;
    /// Physics layer number (see Settings for the names).
    int layer = 0;

    /// A new active object at the root of the active scene, or under `parent`.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr,
                              bool rectTransform = false);
    /// A new object outside every scene (a prefab template); its hooks wait until it joins a loaded scene.
    static std::unique_ptr<GameObject> CreateDetached(const std::string& name, bool rectTransform = false);
    ~GameObject() override;

    /// The first active object of that name, or at that path ("Canvas/Stage 1"), in the loaded scenes.
    static GameObject* Find(const std::string& nameOrPath);

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself, every ancestor active, and part of a loaded scene.
    bool activeInHierarchy() const;
    /// Sets activeSelf; OnEnable/OnDisable follow in the subtree, and deactivation ends its frame tasks.
    void SetActive(bool value);

    Transform* transform() const { return m_transform; }
    /// The scene the object belongs to; nullptr for a detached object.
    Scene* scene() const { return m_scene; }
    GameObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const { return m_children[static_cast<size_t>(index)].get(); }

    /// Takes a detached object as the last child; its hooks follow when this object is active in a loaded
    /// scene.
    GameObject* AttachChild(std::unique_ptr<GameObject> child);

    /// Adds a component of type T; its Awake and OnEnable run at once when the object is active.
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        Ref<T> added(owned.get());  // taken first: a hook may destroy it before AddComponent returns
        AddComponent(std::move(owned), TypeName<T>());
        return added.get();
    }
    /// Adds a component made elsewhere (by a factory of the type registry).
    Component* AddComponent(std::unique_ptr<Component> component, const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T here or below, depth first, parent before children.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every T here and below in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* go) {
            for (auto& c : go->m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    /// First T here or in an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->m_parent)
            if (auto* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// "/Canvas/Stage 1": the names from the scene root down.
    std::string path() const;

    /// Walks the subtree depth first; `visit` returns false to stop. Inactive branches are skipped unless
    /// asked.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_activeSelf) return true;
        if (!visit(this)) return false;
        for (auto& child : m_children)
            if (!child->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Object;
    friend class TaskScheduler;

    explicit GameObject(std::string name);
    void SetSceneRecursive(Scene* scene);
    /// Moves this object under `parent` (or to the root of `scene`) keeping its subtree; no hooks.
    void Reparent(GameObject* parent, Scene* scene, int siblingIndex = -1);
    std::unique_ptr<GameObject> DetachFromOwner();

    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    bool m_activated = false;  // the hooks have seen this object active in the hierarchy
    bool m_destroying = false;
    int m_taskCount = 0;  // frame tasks owned by this object
};

}  // namespace engine
