#pragma once
// Searches of the loaded scenes (survivors included), in hierarchy order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

/// The first T on an active object of the loaded scenes (disabled components count), or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto& scene : SceneManager::loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i)
            if (T* t = scene->GetRoot(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

/// Every T of the loaded scenes in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& scene : SceneManager::loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i) {
            auto found = scene->GetRoot(i)->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

}  // namespace engine
