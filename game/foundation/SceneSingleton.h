#pragma once
// The single instance of a manager that lives in one scene. The scene normally holds the component; when
// none is there at the first ask, one is made on a new object named after the class.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/system/Application.h"
#include "game/foundation/InstanceLookup.h"
#include "game/foundation/SingleInstances.h"

namespace game {

template <class T>
class SceneSingleton : public engine::Behaviour {
  public:
    /// The registered instance; finds or creates it when absent, none (with an error line) once quitting.
    static T* instance();
    /// Whether an instance is registered; never searches and never creates.
    static bool IsInstance() { return static_cast<bool>(m_Instance); }
    /// Whether `instance` may still create a missing instance (false after the quit hook of this run).
    static bool canCreate() { return s_quitRun != engine::Application::runNumber(); }

    /// Registers this component when nothing is; a second component destroys its own object at once and
    /// answers false, so the derived creation hook stops.
    virtual bool Init();

  protected:
    void Awake() override { Init(); }
    void OnDestroy() override {
        if (m_Instance == static_cast<T*>(this)) Register(nullptr);
    }
    void OnApplicationQuit() override {
        s_quitRun = engine::Application::runNumber();
        Register(nullptr);
    }

  private:
    static void Register(T* t) {
        m_Instance = t;
        SingleInstances::Set(engine::TypeName<T>(), t);
    }
    static inline engine::Ref<T> m_Instance;
    static inline int s_quitRun = -1;
};

template <class T>
T* SceneSingleton<T>::instance() {
    if (m_Instance) return m_Instance.get();
    return LookUpInstance<T>(m_Instance, canCreate(), "SceneSingleton");
}

template <class T>
bool SceneSingleton<T>::Init() {
    T* self = static_cast<T*>(this);
    if (!m_Instance) {
        Register(self);
        return true;
    }
    if (m_Instance != self) {
        engine::Object::DestroyImmediate(gameObject());
        return false;
    }
    return true;
}

}  // namespace game
