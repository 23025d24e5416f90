/*
 * Keeps one process-wide table of component types, indexed by name and by C++ type, with each
 * entry linked to its base. Registration resolves the base first, then adds the entry, whose table
 * and factory the caller fills in through the returned reference. Lookups of fields, methods and
 * ancestry walk the base links up to Component, which is entered before anything else.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace engine {
namespace {
// byName owns the entries and byType only points at them. Entries live on the heap, so their
// addresses survive growth of either map and can serve as base links.
struct State {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on the first call, so types may register from static initialisers in any file order.
State& S() {
    static State s = [] {
        State st;
        auto root = std::make_unique<TypeInfo>();
        root->name = "Component";
        root->type = typeid(Component);
        st.byType[root->type] = root.get();
        st.byName.emplace(root->name, std::move(root));
        return st;
    }();
    return s;
}
}  // namespace

const FieldBase* FieldTable::Find(std::string_view name) const {
    for (auto& f : fields)
        if (f->name == name) return f.get();
    return nullptr;
}

const MethodInfo* FieldTable::FindMethod(std::string_view name) const {
    for (auto& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

const FieldBase* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const FieldBase* f = t->table.Find(n)) return f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (const MethodInfo* m = t->table.FindMethod(n)) return m;
    return nullptr;
}

// Collects the chain from this type upwards, then reads it backwards: if B adds y to A, which adds
// x, the result is x, y. A name redeclared in a derived type is listed twice, though FindField
// returns only the derived one.
std::vector<const FieldBase*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldBase*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->table.fields) out.push_back(f.get());
    return out;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(const char* name, const std::type_info& type, const TypeInfo* base) {
    auto& s = S();
    if (auto it = s.byType.find(type); it != s.byType.end()) {
        // Registering twice keeps the first; fields are listed once.
        it->second->table = FieldTable{};
        // The same entry is returned, so base pointers held by derived types stay valid.
        return *it->second;
    }
    if (s.byName.count(name)) Debug::LogError(std::string("TypeRegistry: the name ") + name + " is taken");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->base = base;
    TypeInfo* raw = info.get();
    s.byType[type] = raw;
    s.byName[name] = std::move(info);
    return *raw;
}

const TypeInfo& TypeRegistry::Require(const std::type_info& type) {
    auto& s = S();
    auto it = s.byType.find(type);
    if (it == s.byType.end()) {
        Debug::LogError("TypeRegistry: register the base " + TypeNameOf(type) + " first");
        // Falling back to Component leaves the new type with a usable chain, but without the
        // members of its intended base.
        return *s.byName.find("Component")->second;
    }
    return *it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& s = S();
    auto it = s.byName.find(name);
    return it != s.byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& s = S();
    auto it = s.byType.find(type);
    return it != s.byType.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Of(const Component& c) { return Find(typeid(c)); }

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : S().byName) out.push_back(name);
    return out;
}

}  // namespace engine
