/*
 * Looks up components, methods and fields by registered name, going through the TypeInfo of the
 * component's dynamic type and then its bases. A component whose exact class was never registered
 * has no TypeInfo, so it matches no name, not even that of a registered base, and has no reachable
 * methods or fields.
 */
#include "engine/data/TypeLookup.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

bool IsOfType(const Component& component, std::string_view typeName) {
    for (const TypeInfo* t = TypeRegistry::Of(component); t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

Component* GetComponentOfType(const GameObject& go, std::string_view typeName) {
    for (auto& c : go.components())
        if (IsOfType(*c, typeName)) return c.get();
    return nullptr;
}

std::vector<Component*> GetComponentsInChildrenOfType(const GameObject& go, std::string_view typeName,
                                                      bool includeInactive) {
    std::vector<Component*> out;
    for (Component* c : go.GetComponentsInChildren<Component>(includeInactive))
        if (IsOfType(*c, typeName)) out.push_back(c);
    return out;
}

// True means the method was found and invoked; it says nothing of what the call did.
bool SendMessage(Component& component, std::string_view method, const Node& arg) {
    const TypeInfo* type = TypeRegistry::Of(component);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) return false;
    m->invoke(&component, arg);
    return true;
}

std::optional<Node> GetFieldValue(const Component& component, std::string_view field) {
    const TypeInfo* type = TypeRegistry::Of(component);
    const FieldBase* f = type ? type->FindField(field) : nullptr;
    if (!f) return std::nullopt;
    WriteContext ctx;
    return f->Write(static_cast<const Object*>(&component), ctx);
}

}  // namespace engine
