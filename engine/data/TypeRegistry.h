#pragma once
// Component types by name: how to make one and its field table (its bases' fields first).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    FieldTable table;                                    // this type's own fields and methods
    std::function<std::unique_ptr<Component>()> create;  // none for abstract types

    /// A field of this type or of a base, nearest first.
    const FieldBase* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    /// Every field, bases first, in declared order.
    std::vector<const FieldBase*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
  public:
    /// Registers component type T under `name` with Base's fields before its own; Base must be
    /// registered first (Behaviour and Component are). Calls T::Reflect when T declares one.
    template <class T, class Base>
    static TypeInfo& Register(const char* name) {
        TypeInfo& info = Add(name, typeid(T), &Require(typeid(Base)));
        if constexpr (requires(Fields<T> & f) { T::Reflect(f); }) {
            Fields<T> f(info.table);
            T::Reflect(f);
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return info;
    }

    /// The type registered under `name`, or nullptr.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type of a component's dynamic type, or of a class, or nullptr.
    static const TypeInfo* Find(const std::type_info& type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(typeid(T));
    }
    /// The registered type of a component's dynamic type, or nullptr when it was never registered.
    static const TypeInfo* Of(const Component& c);
    /// Every registered name, sorted (for error hints and --check).
    static std::vector<std::string> Names();

  private:
    static TypeInfo& Add(const char* name, const std::type_info& type, const TypeInfo* base);
    static const TypeInfo& Require(const std::type_info& type);
};

}  // namespace engine
