#pragma once
// Deep copies of objects through the field tables: references inside the copied subtree point at the
// copies, references outside stay.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class CopyContext;

/// A copy of `original` and its subtree under `parent` (or at the root of the active scene), keeping
/// local placement. Its hooks run at once when it lands active in a loaded scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

/// The copy's component that corresponds to `original`.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    // Same position in the component list as the original.
    const auto& from = original->gameObject()->components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == original && i < copy->components().size())
            return dynamic_cast<T*>(copy->components()[i].get());
    return nullptr;
}

/// A detached copy (no hooks run); `ctx.copies` maps every original object and component to its copy.
std::unique_ptr<GameObject> CopyDetached(const GameObject* original, CopyContext& ctx);

}  // namespace engine
