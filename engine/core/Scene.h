#pragma once
// A loaded level: it owns its root objects, in order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    /// True once the scene has joined the game; objects of a scene still loading stay dormant.
    bool isLoaded() const { return m_loaded; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject* GetRoot(int index) const { return m_roots[static_cast<size_t>(index)].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    /// A root object by name, or an object by path from the roots ("Canvas/Stage 1").
    GameObject* Find(const std::string& path) const;

    /// Takes ownership of a detached object as the last root; no hooks run until the scene is loaded.
    GameObject* AddRoot(std::unique_ptr<GameObject> object);

  private:
    friend class GameObject;
    friend class SceneManager;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loaded = false;
};

}  // namespace engine
