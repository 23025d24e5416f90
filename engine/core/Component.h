#pragma once
// A part of a game object's behaviour or data. The engine calls its hooks; see Lifecycle for the order.
#include <string>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    /// The object this component belongs to.
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    /// The object's name.
    const std::string& name() const;
    /// The class name the component was created as ("GameSetting").
    const std::string& typeName() const { return *m_typeName; }

    /// Whether the component takes part in Update and pointer events; only behaviours can be disabled.
    bool enabled() const { return m_enabled; }
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// Starts a frame task owned by this component's object; it runs at once up to its first wait.
    TaskHandle StartTask(FrameTask task);
    /// Ends a task of this component's; nothing happens when it has already ended.
    void StopTask(TaskHandle handle);
    /// Ends every task this component started.
    void StopAllTasks();

  protected:
    // Hooks, in the order the engine calls them. A disabled component still gets trigger contacts.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    /// Only behaviours expose enabling; a Transform is always enabled.
    void SetEnabledInternal(bool value);

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ComponentHooks;

    GameObject* m_gameObject = nullptr;
    const std::string* m_typeName = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;  // OnEnable has run and OnDisable not yet
    bool m_started = false;
    bool m_destroying = false;
    int m_liveIndex = -1;  // slot in the live list while live
};

/// Calls the hooks of a component from engine systems (physics, animation, the player loop).
class ComponentHooks {
  public:
    static void TriggerEnter(Component* c, Collider2D* other) { c->OnTriggerEnter2D(other); }
    static void TriggerStay(Component* c, Collider2D* other) { c->OnTriggerStay2D(other); }
    static void TriggerExit(Component* c, Collider2D* other) { c->OnTriggerExit2D(other); }
    static void ApplicationPause(Component* c, bool paused) { c->OnApplicationPause(paused); }
    static void ApplicationQuit(Component* c) { c->OnApplicationQuit(); }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
}  // namespace engine
