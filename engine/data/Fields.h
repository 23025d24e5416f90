#pragma once
// Field reflection: each component and plain record lists its fields once, in a plain function beside
// the class, with member pointers:
//     static void Reflect(Fields<TouchToFill>& f) { f("fillAmount", &TouchToFill::fillAmount); }
// A number that sizes something bounds itself where it is declared, and a text can name a scene:
//     f("maxParticles", &ParticleSystem::maxParticles).Range(0, 10000);
//     f("sceneName", &SceneField::sceneName).NamesScene();
// Scene files, Instantiate and the JSON records all go through these tables.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/Codec.h"

namespace engine {

/// One reflected field, type-erased. `obj` points at the Object base for objects, else at the record.
class FieldBase {
  public:
    explicit FieldBase(std::string n) : name(std::move(n)) {}
    virtual ~FieldBase() = default;
    std::string name;
    /// The numbers the field may hold, both ends included; a value outside is refused where it is read.
    std::optional<codec::Bounds> range;
    /// The text names a scene, whose file must exist.
    bool namesScene = false;
    virtual void Read(const Node& n, void* obj, ReadContext& ctx) const = 0;
    virtual Node Write(const void* obj, WriteContext& ctx) const = 0;
    virtual void Copy(const void* src, void* dst, CopyContext& ctx) const = 0;
};

/// A method that scene files can bind by name; `arg` is the call's argument as written (may be null).
struct MethodInfo {
    std::string name;
    std::function<void(Object* self, const Node& arg)> invoke;
};

struct FieldTable {
    std::vector<std::unique_ptr<FieldBase>> fields;
    std::vector<MethodInfo> methods;
    const FieldBase* Find(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

namespace detail {
template <class T>
T* Cast(void* p) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<T*>(static_cast<Object*>(p));
    else
        return static_cast<T*>(p);
}
template <class T>
const T* Cast(const void* p) {
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<const T*>(static_cast<const Object*>(p));
    else
        return static_cast<const T*>(p);
}

template <class M>
constexpr bool kBoundable = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

// A field of type M: reads through M's codec, then holds the value to what the field declared.
template <class M>
class TypedField : public FieldBase {
  public:
    using FieldBase::FieldBase;

  protected:
    void ReadChecked(const Node& n, M& v, ReadContext& ctx) const {
        if constexpr (kBoundable<M>) {
            if (range) {
                M read = v;
                size_t before = ctx.errors.size();
                Codec<M>::Read(n, read, ctx);
                if (ctx.errors.size() == before &&
                    codec::CheckBounds(n, static_cast<double>(read), *range, ctx))
                    v = read;
                return;
            }
        }
        Codec<M>::Read(n, v, ctx);
        if constexpr (std::is_same_v<M, std::string>)
            if (namesScene) codec::CheckSceneName(n, v, ctx);
    }
};

template <class C, class M>
class MemberField final : public TypedField<M> {
  public:
    MemberField(std::string name, M C::*member) : TypedField<M>(std::move(name)), m_member(member) {}
    void Read(const Node& n, void* obj, ReadContext& ctx) const override {
        this->ReadChecked(n, Cast<C>(obj)->*m_member, ctx);
    }
    Node Write(const void* obj, WriteContext& ctx) const override {
        return Codec<M>::Write(Cast<C>(obj)->*m_member, ctx);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        Codec<M>::Copy(Cast<C>(src)->*m_member, Cast<C>(dst)->*m_member, ctx);
    }

  private:
    M C::*m_member;
};

template <class CG, class CS, class M>
class PropertyField final : public TypedField<M> {
  public:
    using Getter = M (CG::*)() const;
    using Setter = void (CS::*)(M);
    PropertyField(std::string name, Getter g, Setter s)
        : TypedField<M>(std::move(name)), m_get(g), m_set(s) {}
    void Read(const Node& n, void* obj, ReadContext& ctx) const override {
        M v = (Cast<CG>(obj)->*m_get)();
        this->ReadChecked(n, v, ctx);
        (Cast<CS>(obj)->*m_set)(v);
    }
    Node Write(const void* obj, WriteContext& ctx) const override {
        return Codec<M>::Write((Cast<CG>(obj)->*m_get)(), ctx);
    }
    void Copy(const void* src, void* dst, CopyContext& ctx) const override {
        M v = (Cast<CG>(dst)->*m_get)();
        Codec<M>::Copy((Cast<CG>(src)->*m_get)(), v, ctx);
        (Cast<CS>(dst)->*m_set)(v);
    }

  private:
    Getter m_get;
    Setter m_set;
};
}  // namespace detail

template <class T>
class Fields;

/// The field just declared, for what it declares about its values; () declares the next field.
template <class T, class M>
class DeclaredField {
  public:
    DeclaredField(Fields<T>& fields, FieldBase& field) : m_fields(fields), m_field(field) {}
    template <class... A>
    auto operator()(A&&... args) {
        return m_fields(std::forward<A>(args)...);
    }
    /// Bounds a number, both ends included: a value outside is refused where it is read, so a content
    /// check reports it. For counts and sizes that allocate.
    DeclaredField& Range(M min, M max) requires detail::kBoundable<M> {
        m_field.range = codec::Bounds{static_cast<double>(min), static_cast<double>(max)};
        return *this;
    }
    /// The text names a scene: reading it fails unless that scene's file exists ("" names none).
    DeclaredField& NamesScene() requires std::is_same_v<M, std::string> {
        m_field.namesScene = true;
        return *this;
    }

  private:
    Fields<T>& m_fields;
    FieldBase& m_field;
};

template <class T>
class Fields {
  public:
    explicit Fields(FieldTable& table) : m_table(table) {}

    /// A field read and written through a member of T or of one of its bases.
    template <class C, class M>
    requires std::is_base_of_v<C, T> DeclaredField<T, M>
    operator()(const char* name, M C::*member) {
        m_table.fields.push_back(std::make_unique<detail::MemberField<C, M>>(name, member));
        return {*this, *m_table.fields.back()};
    }
    /// A property read through a getter and written through a setter (`enabled`).
    template <class CG, class CS, class M>
    requires std::is_base_of_v<CG, T> && std::is_base_of_v<CS, T> DeclaredField<T, M>
    operator()(const char* name, M (CG::*getter)() const, void (CS::*setter)(M)) {
        m_table.fields.push_back(std::make_unique<detail::PropertyField<CG, CS, M>>(name, getter, setter));
        return {*this, *m_table.fields.back()};
    }
    /// A method without arguments that scene files can bind (a Button click).
    template <class C>
    requires std::is_base_of_v<C, T> Fields& Method(const char* name, void (C::*method)()) {
        m_table.methods.push_back({name, [method](Object* self, const Node&) {
                                       (static_cast<C*>(static_cast<T*>(self))->*method)();
                                   }});
        return *this;
    }
    /// A method with one argument, given in the binding as `arg`.
    template <class C, class A>
    requires std::is_base_of_v<C, T> Fields& Method(const char* name, void (C::*method)(A)) {
        m_table.methods.push_back({name, [method](Object* self, const Node& arg) {
                                       std::decay_t<A> value{};
                                       ReadContext ctx;
                                       Codec<std::decay_t<A>>::Read(arg, value, ctx);
                                       (static_cast<C*>(static_cast<T*>(self))->*method)(value);
                                   }});
        return *this;
    }

  private:
    FieldTable& m_table;
};

/// The field table of a plain record, built on first use from R::Reflect.
template <Record R>
const FieldTable& RecordFields() {
    static const FieldTable table = [] {
        FieldTable t;
        Fields<R> f(t);
        R::Reflect(f);
        return t;
    }();
    return table;
}

namespace codec {
void ReadRecord(const Node& n, void* obj, const FieldTable& table, ReadContext& ctx);
Node WriteRecord(const void* obj, const FieldTable& table, WriteContext& ctx);
}  // namespace codec

/// A nested plain record: a map of its fields; members not given keep their values.
template <Record R>
struct Codec<R> {
    static void Read(const Node& n, R& v, ReadContext& ctx) {
        codec::ReadRecord(n, &v, RecordFields<R>(), ctx);
    }
    static Node Write(const R& v, WriteContext& ctx) {
        return codec::WriteRecord(&v, RecordFields<R>(), ctx);
    }
    static void Copy(const R& src, R& dst, CopyContext& ctx) {
        for (auto& f : RecordFields<R>().fields) f->Copy(&src, &dst, ctx);
    }
};

}  // namespace engine
