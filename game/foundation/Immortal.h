#pragma once
// The single instance of a manager that survives scene changes: same lookup as SceneSingleton; an
// unparented instance keeps its object across scene loads, and OnInit runs once after registration.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/system/Application.h"
#include "game/foundation/InstanceLookup.h"
#include "game/foundation/SingleInstances.h"

namespace game {

template <class T>
class Immortal : public engine::Behaviour {
  public:
    /// The registered instance; finds or creates it when absent, none (with an error line) once quitting.
    static T* instance();
    /// Whether an instance is registered and alive; never searches and never creates.
    static bool IsInstance() { return static_cast<bool>(m_Instance); }
    /// Whether `instance` may still create a missing instance (false after the quit hook of this run).
    static bool canCreate() { return s_quitRun != engine::Application::runNumber(); }

    /// Registers this component when nothing is (marking a root object to survive, then OnInit); a second
    /// component destroys its own object at once.
    void Init();

  protected:
    /// The derived type's one-time set-up, right after registration.
    virtual void OnInit() {}
    void Awake() override { Init(); }
    // The registration stays: a destroyed instance reads as absent through its Ref.
    void OnApplicationQuit() override { s_quitRun = engine::Application::runNumber(); }

  private:
    static inline engine::Ref<T> m_Instance;
    static inline int s_quitRun = -1;
};

template <class T>
T* Immortal<T>::instance() {
    if (m_Instance) return m_Instance.get();
    return LookUpInstance<T>(m_Instance, canCreate(), "Immortal");
}

template <class T>
void Immortal<T>::Init() {
    T* self = static_cast<T*>(this);
    if (!m_Instance) {
        m_Instance = self;
        SingleInstances::Set(engine::TypeName<T>(), self);
        if (!gameObject()->parent()) engine::Object::DontDestroyOnLoad(gameObject());
        OnInit();
    } else if (m_Instance != self) {
        engine::Object::DestroyImmediate(gameObject());
    }
}

}  // namespace game
