#pragma once
// How each field type is read from a data tree, written back and copied by Instantiate. A field of a
// type with no codec does not compile.
#include <concepts>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/Contexts.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class GameObject;
class Component;
class AnimationCurve;

template <class V, class = void>
struct Codec;  // no codec for this field type

// Number and text parsing shared by the codecs; every failure is reported at the node.
namespace codec {
bool ReadBool(const Node& n, bool& out, ReadContext& ctx);
bool ReadInteger(const Node& n, long long& out, ReadContext& ctx);
/// A finite number (nan, inf and numbers past a double are refused).
bool ReadFloat(const Node& n, double& out, ReadContext& ctx);
/// A finite number that fits a float.
bool ReadFloat(const Node& n, float& out, ReadContext& ctx);
bool ReadFloats(const Node& n, float* out, int minCount, int maxCount, ReadContext& ctx, const char* what);
/// The numbers a field may hold, both ends included.
struct Bounds {
    double min, max;
};
/// Whether `value` (read from `n`) lies within `bounds`; when not, says so at the node.
bool CheckBounds(const Node& n, double value, const Bounds& bounds, ReadContext& ctx);
/// Says so at the node unless `name` is empty or names a scene file that exists.
void CheckSceneName(const Node& n, const std::string& name, ReadContext& ctx);
Node WriteFloat(float v);
Node WriteDouble(double v);
Node WriteInteger(long long v);
bool ReadEnum(const Node& n, int& out, std::span<const EnumEntry> names, ReadContext& ctx);
Node WriteEnum(int v, std::span<const EnumEntry> names);
/// Resolves a Ref field's path later; `bind` picks the object or the component of the right type.
void ReadRef(const Node& n, ReadContext& ctx, std::function<std::string(GameObject*)> bind);
/// The component of type T on `go` for a Ref<T> field, or an error text.
std::string FindComponentOf(GameObject* go, const std::string& typeName,
                            const std::function<bool(Component*)>& accept);
void ReadEvent(const Node& n, Event& ev, ReadContext& ctx);
void ReadCurve(const Node& n, AnimationCurve& curve, ReadContext& ctx);
Node WriteCurve(const AnimationCurve& curve);
}  // namespace codec

template <class V>
concept Asset = requires(std::string path, std::string* error) {
    { V::Load(path, error) } -> std::convertible_to<std::shared_ptr<V>>;
};
template <class V>
concept Record = !std::is_base_of_v<Object, V> && requires(Fields<V> & f) {
    V::Reflect(f);
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

/// Plain values copy as they are.
template <class V>
struct CopyByValue {
    static void Copy(const V& src, V& dst, CopyContext&) { dst = src; }
};

template <>
struct Codec<bool> : CopyByValue<bool> {
    static void Read(const Node& n, bool& v, ReadContext& ctx) { codec::ReadBool(n, v, ctx); }
    static Node Write(const bool& v, WriteContext&) {
        return Node::Scalar(v ? "true" : "false", Node::Style::Bool);
    }
};

template <std::integral I>
struct Codec<I, std::enable_if_t<!std::is_same_v<I, bool>>> : CopyByValue<I> {
    static void Read(const Node& n, I& v, ReadContext& ctx) {
        long long x;
        if (!codec::ReadInteger(n, x, ctx)) return;
        if (!std::in_range<I>(x))
            ctx.Fail(n, "number out of range: " + n.scalar);
        else
            v = static_cast<I>(x);
    }
    static Node Write(const I& v, WriteContext&) { return codec::WriteInteger(static_cast<long long>(v)); }
};

template <std::floating_point F>
struct Codec<F> : CopyByValue<F> {
    static void Read(const Node& n, F& v, ReadContext& ctx) {
        std::conditional_t<sizeof(F) <= sizeof(float), float, double> x;
        if (codec::ReadFloat(n, x, ctx)) v = static_cast<F>(x);
    }
    static Node Write(const F& v, WriteContext&) {
        if constexpr (sizeof(F) <= sizeof(float))
            return codec::WriteFloat(v);
        else
            return codec::WriteDouble(static_cast<double>(v));
    }
};

template <>
struct Codec<std::string> : CopyByValue<std::string> {
    static void Read(const Node& n, std::string& v, ReadContext& ctx);
    static Node Write(const std::string& v, WriteContext&) { return Node::Scalar(v, Node::Style::String); }
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> : CopyByValue<E> {
    static std::span<const EnumEntry> Names() {
        if constexpr (NamedEnum<E>)
            return EnumNames(E{});
        else
            return {};
    }
    static void Read(const Node& n, E& v, ReadContext& ctx) {
        int x;
        if (codec::ReadEnum(n, x, Names(), ctx)) v = static_cast<E>(x);
    }
    static Node Write(const E& v, WriteContext&) { return codec::WriteEnum(static_cast<int>(v), Names()); }
};

/// [x, y] or {x: , y: }.
template <>
struct Codec<Vector2> : CopyByValue<Vector2> {
    static void Read(const Node& n, Vector2& v, ReadContext& ctx);
    static Node Write(const Vector2& v, WriteContext&);
};
/// [x, y] or [x, y, z]; a missing z is 0.
template <>
struct Codec<Vector3> : CopyByValue<Vector3> {
    static void Read(const Node& n, Vector3& v, ReadContext& ctx);
    static Node Write(const Vector3& v, WriteContext&);
};
/// Euler angles in degrees: a single z angle, or [x, y, z].
template <>
struct Codec<Quaternion> : CopyByValue<Quaternion> {
    static void Read(const Node& n, Quaternion& v, ReadContext& ctx);
    static Node Write(const Quaternion& v, WriteContext&);
};
/// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> : CopyByValue<Color> {
    static void Read(const Node& n, Color& v, ReadContext& ctx);
    static Node Write(const Color& v, WriteContext&);
};
/// [x, y, width, height].
template <>
struct Codec<Rect> : CopyByValue<Rect> {
    static void Read(const Node& n, Rect& v, ReadContext& ctx);
    static Node Write(const Rect& v, WriteContext&);
};

/// An object path: "/Canvas/Stage 1" from the scene's roots, "../Sparkles" or "./Stage 1" from the
/// object holding the field. A Ref to a component names its object; the first component of the type
/// is taken. Inside an Instantiate copy, a Ref into the copied subtree points at the copy.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Node& n, Ref<T>& v, ReadContext& ctx) {
        v = nullptr;
        codec::ReadRef(n, ctx, [&v](GameObject* go) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                v = go;
                return {};
            } else {
                return codec::FindComponentOf(go, TypeName<T>(), [&v](Component* c) {
                    auto* t = dynamic_cast<T*>(c);
                    if (t) v = t;
                    return t != nullptr;
                });
            }
        });
    }
    static Node Write(const Ref<T>&, WriteContext&) { return Node(); }  // references are scene data only
    static void Copy(const Ref<T>& src, Ref<T>& dst, CopyContext& ctx) {
        T* t = src.get();
        dst = t ? static_cast<T*>(ctx.Remap(t)) : nullptr;
    }
};

/// An asset by content path; its type loads it (Sprite, AudioClip, AnimationClip, Material, ...).
template <Asset A>
struct Codec<std::shared_ptr<A>> : CopyByValue<std::shared_ptr<A>> {
    static void Read(const Node& n, std::shared_ptr<A>& v, ReadContext& ctx) { v = ctx.LoadAsset<A>(n); }
    static Node Write(const std::shared_ptr<A>& v, WriteContext&) {
        return v ? Node::Scalar(v->path, Node::Style::String) : Node();
    }
};

template <class V>
struct Codec<std::vector<V>> {
    static void Read(const Node& n, std::vector<V>& v, ReadContext& ctx) {
        if (n.IsNull()) return v.clear();
        if (!n.IsSequence()) return ctx.Fail(n, "expected a list, got " + n.Describe());
        v.clear();
        v.resize(n.items.size());
        for (size_t i = 0; i < n.items.size(); ++i) Codec<V>::Read(n.items[i], v[i], ctx);
    }
    static Node Write(const std::vector<V>& v, WriteContext& ctx) {
        Node out = Node::Sequence();
        for (const V& x : v) out.Push(Codec<V>::Write(x, ctx));
        return out;
    }
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, CopyContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) Codec<V>::Copy(src[i], dst[i], ctx);
    }
};

/// A map with text keys, in key order.
template <class V>
struct Codec<std::map<std::string, V>> {
    static void Read(const Node& n, std::map<std::string, V>& v, ReadContext& ctx) {
        if (n.IsNull()) return v.clear();
        if (!n.IsMap()) return ctx.Fail(n, "expected a map, got " + n.Describe());
        v.clear();
        for (auto& [k, item] : n.members) Codec<V>::Read(item, v[k], ctx);
    }
    static Node Write(const std::map<std::string, V>& v, WriteContext& ctx) {
        Node out = Node::Map();
        for (auto& [k, x] : v) out.Set(k, Codec<V>::Write(x, ctx));
        return out;
    }
    static void Copy(const std::map<std::string, V>& src, std::map<std::string, V>& dst, CopyContext& ctx) {
        dst.clear();
        for (auto& [k, x] : src) Codec<V>::Copy(x, dst[k], ctx);
    }
};

/// Persistent calls: a list of {target: path, method: Type.Method, arg: value}.
template <>
struct Codec<Event> {
    static void Read(const Node& n, Event& v, ReadContext& ctx) { codec::ReadEvent(n, v, ctx); }
    static Node Write(const Event&, WriteContext&) { return Node(); }  // bound by scene files only
    static void Copy(const Event& src, Event& dst, CopyContext& ctx) {
        dst = src;
        for (auto& call : dst.persistentCalls)
            if (Object* t = call.target.get()) call.target = ctx.Remap(t);
    }
};

/// A keyframed curve: inline {keys: [[time, value, in, out], ...], preWrap: , postWrap: } or a file path.
template <>
struct Codec<AnimationCurve> {
    static void Read(const Node& n, AnimationCurve& v, ReadContext& ctx) { codec::ReadCurve(n, v, ctx); }
    static Node Write(const AnimationCurve& v, WriteContext&) { return codec::WriteCurve(v); }
    static void Copy(const AnimationCurve& src, AnimationCurve& dst, CopyContext&);
};

}  // namespace engine
