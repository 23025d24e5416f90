#pragma once
// The lookup both component single-instance bases share when nothing is registered: a search of the
// loaded scenes, else a new object named after the class while creation is allowed.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Registers the scene's active T (its Init), or makes one when `canCreate`; answers what is registered
/// afterwards, logging "<baseName> Instance Init ERROR - T" when that is still none.
template <class T>
T* LookUpInstance(const engine::Ref<T>& registered, bool canCreate, const char* baseName) {
    if (T* found = engine::FindObjectOfType<T>()) {
        found->Init();
    } else if (canCreate) {
        engine::GameObject::Create(engine::TypeName<T>())->template AddComponent<T>();
    }
    if (!registered)
        engine::Debug::LogError(std::string(baseName) + " Instance Init ERROR - " + engine::TypeName<T>());
    return registered.get();
}

}  // namespace game
