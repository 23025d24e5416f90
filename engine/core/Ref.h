#pragma once
// A reference to a scene object or component that reads as none once its target is destroyed.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                         // NOLINT: implicit, as none
    Ref(T* p) : m_handle(p ? ToObject(p)->handle() : Handle{}) {}  // NOLINT: implicit from a live pointer
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    /// The target, or nullptr when none or destroyed.
    T* get() const {
        Object* o = Object::Resolve(m_handle);
        return o ? FromObject(o) : nullptr;
    }
    /// @warning Dereferencing a destroyed target stops the program: test the Ref first.
    T* operator->() const {
        T* p = get();
        if (!p) Fail();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Equal when both are none, or both name the same live target (destroyed reads as none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }
    Handle handle() const { return m_handle; }

  private:
    static const Object* ToObject(const T* p) { return static_cast<const Object*>(p); }
    static T* FromObject(Object* o) {
        if constexpr (std::is_same_v<T, Object>)
            return o;
        else
            return static_cast<T*>(o);
    }
    [[noreturn]] static void Fail() {
        std::fputs("engine: dereferenced a destroyed or empty Ref\n", stderr);
        std::abort();
    }
    Handle m_handle;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
