/*
 * Copies an object tree in two passes. CopyShape first builds the objects and components and
 * records each original with its copy in ctx.copies; CopyDetached then copies the field values,
 * when that map is complete. Instantiate puts the finished tree into a scene and refreshes its
 * lifecycle last, so hooks meet an object with its fields filled and its parent set.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {
struct Pair {
    const Component* from;
    Component* to;
    const TypeInfo* type;
};

void CopyShape(const GameObject* from, GameObject* to, CopyContext& ctx, std::vector<Pair>& pairs) {
    to->layer = from->layer;
    to->SetActive(from->activeSelf());  // detached: only the flag
    to->transform()->CopyLocalFrom(*from->transform());
    ctx.copies[from] = to;
    ctx.copies[from->transform()] = to->transform();
    for (auto& c : from->components()) {
        // CreateDetached and Create already gave the copy its transform, whose local values were
        // copied above.
        if (c.get() == from->transform()) continue;
        const TypeInfo* type = TypeRegistry::Of(*c);
        if (!type || !type->create) {
            Debug::LogError("Instantiate: " + c->typeName() + " on " + from->path() +
                            " is not a registered type");
            // A component left out here gets no entry in copies or pairs, so no fields are copied
            // for it.
            continue;
        }
        // The fields keep their constructed values until CopyDetached walks the pairs.
        Component* copy = to->AddComponent(type->create(), type->name);
        ctx.copies[c.get()] = copy;
        pairs.push_back({c.get(), copy, type});
    }
    for (int i = 0; i < from->childCount(); ++i) {
        const GameObject* child = from->GetChild(i);
        GameObject* made =
            GameObject::Create(child->name, to, dynamic_cast<RectTransform*>(child->transform()));
        CopyShape(child, made, ctx, pairs);
    }
}
}  // namespace

std::unique_ptr<GameObject> CopyDetached(const GameObject* original, CopyContext& ctx) {
    auto root =
        GameObject::CreateDetached(original->name, dynamic_cast<RectTransform*>(original->transform()));
    std::vector<Pair> pairs;
    CopyShape(original, root.get(), ctx, pairs);
    // Fields after every object exists, so references inside the subtree can be remapped.
    for (auto& p : pairs)
        for (const FieldBase* f : p.type->AllFields())
            f->Copy(static_cast<const Object*>(p.from), static_cast<Object*>(p.to), ctx);
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    CopyContext ctx;
    auto copy = CopyDetached(original, ctx);
    GameObject* go = copy.get();
    if (parent) {
        Scene* scene = parent->gameObject()->scene();
        if (!scene) {
            Debug::LogError("Instantiate: the parent " + parent->gameObject()->path() + " is not in a scene");
            // The copy is still owned by the unique_ptr here and is destroyed with it.
            return nullptr;
        }
        scene->AddRoot(std::move(copy));
        // Keep the local placement under the new parent.
        go->transform()->SetParent(parent, false);
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) return nullptr;
        scene->AddRoot(std::move(copy));
    }
    // Hooks run by Refresh may destroy the new object, so the result comes from the Ref and not
    // from go.
    Ref<GameObject> ref(go);
    Lifecycle::Refresh(go);
    return ref.get();
}

}  // namespace engine
