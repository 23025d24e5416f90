/*
 * Converts between parsed data nodes and typed field values, recording bad input as an error on
 * the ReadContext so that reading can go on. Small readers check a node's kind, parse it and fill
 * an output, and the Codec specialisations build on them, assigning a field only after its read
 * succeeded. ReadRecord walks a map and hands each value to the reader of the matching field.
 * References and event targets may name objects that don't exist yet, so they are queued on the
 * context and bound when its ResolveRefs runs.
 */
#include "engine/data/Codec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Yaml.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
// Lets the bool and number readers refuse a string-style scalar whose characters would parse, so
// the string "5" is not taken for the number 5.
bool IsText(const Node& n) { return n.IsScalar() && n.style == Node::Style::String; }

// Parses the whole text as a number; `pastRange` tells a number too large (or small) for V from no number.
template <class V>
bool ParseNumber(const std::string& s, V& out, bool* pastRange = nullptr) {
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars takes no leading plus sign, so "+5" is parsed from the 5 on.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    if (pastRange) *pastRange = ec == std::errc::result_out_of_range && p == e;
    // The parse must reach the end: "12px" stops at the p and is refused, although out may already
    // hold 12. Callers may use out only when this returns true.
    return ec == std::errc() && p == e && b != e;
}

// A number as a field's bounds show it: 10000, 0.5, -10.
std::string NumberText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Once and Clamp share the value 1. WriteEnum takes the first match, so Clamp can be read but is
// written back as Once; reordering the entries changes what is written.
constexpr EnumEntry kWrapNames[] = {{"Default", 0}, {"Once", 1},     {"Clamp", 1},
                                    {"Loop", 2},    {"PingPong", 4}, {"ClampForever", 8}};
}  // namespace

namespace codec {

bool ReadBool(const Node& n, bool& out, ReadContext& ctx) {
    if (n.IsScalar() && !IsText(n)) {
        std::string s = Lower(n.scalar);
        if (s == "true" || s == "1") return out = true, true;
        if (s == "false" || s == "0") return out = false, true;
    }
    ctx.Fail(n, "expected true or false, got " + n.Describe());
    return false;
}

bool ReadInteger(const Node& n, long long& out, ReadContext& ctx) {
    bool pastRange = false;
    // For "1.5" the parse stops at the point, which gives "expected a whole number"; twenty nines
    // are digits to the end but too large, which gives the range message.
    if (n.IsScalar() && !IsText(n) && ParseNumber(n.scalar, out, &pastRange)) return true;
    ctx.Fail(n,
             pastRange ? "number out of range: " + n.scalar : "expected a whole number, got " + n.Describe());
    return false;
}

bool ReadFloat(const Node& n, double& out, ReadContext& ctx) {
    double x = 0;
    bool pastRange = false;
    if (n.IsScalar() && !IsText(n) && ParseNumber(n.scalar, x, &pastRange)) {
        // from_chars also accepts the words inf and nan, so a successful parse alone doesn't prove
        // the number finite.
        if (std::isfinite(x)) return out = x, true;
        ctx.Fail(n, "expected a finite number, got " + n.Describe());
        return false;
    }
    ctx.Fail(n, pastRange ? "number out of range: " + n.scalar : "expected a number, got " + n.Describe());
    return false;
}

bool ReadFloat(const Node& n, float& out, ReadContext& ctx) {
    double x;
    if (!ReadFloat(n, x, ctx)) return false;
    // The value is read as a double first so that 1e39, fine for a double but past the largest
    // float of about 3.4e38, is reported before the narrowing cast.
    if (std::abs(x) > std::numeric_limits<float>::max()) {
        ctx.Fail(n, "number out of range: " + n.scalar);
        return false;
    }
    out = static_cast<float>(x);
    return true;
}

bool CheckBounds(const Node& n, double value, const Bounds& bounds, ReadContext& ctx) {
    // Written as what passes, not what fails: both comparisons are false for nan, so nan is
    // refused as well.
    if (value >= bounds.min && value <= bounds.max) return true;
    ctx.Fail(
        n, "must be from " + NumberText(bounds.min) + " to " + NumberText(bounds.max) + ", got " + n.scalar);
    return false;
}

void CheckSceneName(const Node& n, const std::string& name, ReadContext& ctx) {
    if (name.empty()) return;
    std::string file = SceneFile::ContentPath(name);
    auto full = Paths::Resolve(file);
    std::error_code ec;
    // The error_code overload makes a file system error count as a missing file instead of
    // throwing.
    if (full.empty() || !std::filesystem::is_regular_file(full, ec))
        ctx.Fail(n, "no scene \"" + name + "\" (" + file + ")");
}

// Accepts a list of minCount to maxCount numbers; out must have room for maxCount. Slots past the
// end of a shorter list are left untouched, so callers that allow one preset their defaults there.
// After a failure some slots may already be overwritten.
bool ReadFloats(const Node& n, float* out, int minCount, int maxCount, ReadContext& ctx, const char* what) {
    // A node that isn't a list counts as -1, which falls below minCount and shares the error for a
    // wrong length.
    int count = n.IsSequence() ? static_cast<int>(n.items.size()) : -1;
    if (count < minCount || count > maxCount) {
        ctx.Fail(n, std::string("expected ") + what + ", got " + n.Describe());
        return false;
    }
    bool ok = true;
    // ReadFloat stands before "&& ok" so that it still runs after a failure and each bad number in
    // the list gets its own error.
    for (int i = 0; i < count; ++i) ok = ReadFloat(n.items[static_cast<size_t>(i)], out[i], ctx) && ok;
    return ok;
}

// to_chars gives the shortest text that reads back as the same float: 0.1f becomes 0.1. Widened to
// a double first, it would come out as 0.10000000149011612, which is why WriteDouble is separate.
Node WriteFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Node::Scalar(std::string(buf, r.ptr), Node::Style::Number);
}

Node WriteDouble(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return Node::Scalar(std::string(buf, r.ptr), Node::Style::Number);
}

Node WriteInteger(long long v) { return Node::Scalar(std::to_string(v), Node::Style::Number); }

bool ReadEnum(const Node& n, int& out, std::span<const EnumEntry> names, ReadContext& ctx) {
    if (n.IsScalar()) {
        long long x;
        // A number is taken as it is, without looking for it in names, so values WriteEnum had no
        // name for can be read back.
        if (!IsText(n) && ParseNumber(n.scalar, x)) return out = static_cast<int>(x), true;
        for (auto& e : names)
            if (n.scalar == e.name) return out = e.value, true;
        // Case is ignored only after the exact pass found nothing, so an exact spelling wins over
        // an earlier entry that differs only in case.
        for (auto& e : names)
            if (Lower(n.scalar) == Lower(e.name)) return out = e.value, true;
    }
    std::string known;
    for (auto& e : names) known += (known.empty() ? "" : ", ") + std::string(e.name);
    ctx.Fail(n, "unknown value " + n.Describe() + (known.empty() ? "" : " (one of: " + known + ")"));
    return false;
}

// The first entry with the value gives the name; a value without one is written as a number.
Node WriteEnum(int v, std::span<const EnumEntry> names) {
    for (auto& e : names)
        if (e.value == v) return Node::Scalar(e.name, Node::Style::String);
    return WriteInteger(v);
}

// An empty or null path is no error: bind is never called and the target keeps what the caller put
// there, which is why the Ref codec clears it first. Whatever bind captures by reference must stay
// alive and in place until ResolveRefs has run.
void ReadRef(const Node& n, ReadContext& ctx, std::function<std::string(GameObject*)> bind) {
    if (n.IsNull() || (n.IsScalar() && (n.scalar.empty() || n.scalar == "null" || n.scalar == "~"))) return;
    if (!n.IsScalar()) return ctx.Fail(n, "expected an object path, got " + n.Describe());
    ctx.DeferRef(n, n.scalar, std::move(bind));
}

// Tries the components in order and stops at the first that accept takes. Storing the match is
// left to accept; the empty text returned here means success.
std::string FindComponentOf(GameObject* go, const std::string& typeName,
                            const std::function<bool(Component*)>& accept) {
    for (auto& c : go->components())
        if (accept(c.get())) return {};
    return "no " + typeName + " on " + go->path();
}

// Replaces the event's persistent calls. A malformed item or unknown method is reported and
// skipped while the others are still read. The queued binding keeps a reference to ev, so the
// event must not move or be destroyed before the references are resolved.
void ReadEvent(const Node& n, Event& ev, ReadContext& ctx) {
    ev.persistentCalls.clear();
    if (n.IsNull()) return;
    if (!n.IsSequence()) return ctx.Fail(n, "expected a list of {target, method}, got " + n.Describe());
    for (const Node& item : n.items) {
        const Node* target = item.Get("target");
        const Node* method = item.Get("method");
        if (!item.IsMap() || !method || !method->IsScalar()) {
            ctx.Fail(item, "expected {target: path, method: Type.Method}, got " + item.Describe());
            continue;
        }
        const std::string& name = method->scalar;
        // Splits at the last dot, so "A.B.Run" gives the type A.B and the method Run. A name
        // without a dot has no type and fails below.
        size_t dot = name.rfind('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : TypeRegistry::Find(name.substr(0, dot));
        const MethodInfo* mi = type ? type->FindMethod(name.substr(dot + 1)) : nullptr;
        if (!mi) {
            ctx.Fail(*method,
                     "unknown method \"" + name + "\" (write Type.Method of a registered component)");
            continue;
        }
        // The binding finds its call by index, since later push_backs may move the elements and
        // leave a pointer dangling.
        size_t index = ev.persistentCalls.size();
        // Added now without a target, so calls keep their written order; the binding fills in
        // target and invoke, and both stay empty if it fails.
        ev.persistentCalls.push_back({nullptr, name, nullptr});
        const Node* argNode = item.Get("arg");
        // Copied so that the call still has its argument after the node tree is gone; a missing
        // arg becomes a default Node.
        Node arg = argNode ? *argNode : Node();
        // Without a target, the path "." names the object that holds the event.
        Node self = Node::Scalar(".");
        codec::ReadRef(target ? *target : self, ctx, [&ev, index, type, mi, arg, name](GameObject* go) {
            for (auto& c : go->components()) {
                const TypeInfo* ct = TypeRegistry::Of(*c);
                // IsA also accepts a component of a derived type; the first match in component
                // order is bound.
                if (ct && ct->IsA(*type)) {
                    ev.persistentCalls[index].target = c.get();
                    ev.persistentCalls[index].invoke = [mi, arg](Object* o) { mi->invoke(o, arg); };
                    return std::string();
                }
            }
            return "no " + type->name + " on " + go->path() + " for " + name;
        });
    }
}

void ReadCurve(const Node& n, AnimationCurve& curve, ReadContext& ctx) {
    if (n.IsScalar()) {
        // A curve file in content/.
        auto full = Paths::Resolve(n.scalar);
        Node file;
        std::string error;
        if (full.empty() || !ParseYamlFile(full.string(), file, error))
            return ctx.Fail(n, "cannot read the curve " + n.scalar + (error.empty() ? "" : ": " + error));
        // Only a map goes on to the nested call, so the recursion is one step deep: a curve file
        // can't just name another curve file.
        if (!file.IsMap()) return ctx.Fail(n, "the curve file " + n.scalar + " is not a map");
        return ReadCurve(file, curve, ctx);
    }
    if (!n.IsMap())
        return ctx.Fail(n, "expected a curve {keys: [[time, value, in, out], ...]}, got " + n.Describe());
    // Built aside, so a return on an error below leaves the caller's curve as it was. A single bad
    // key is dropped with an error, and the remaining keys still replace the curve.
    AnimationCurve out;
    if (const Node* pre = n.Get("preWrap")) Codec<WrapMode>::Read(*pre, out.preWrapMode, ctx);
    if (const Node* post = n.Get("postWrap")) Codec<WrapMode>::Read(*post, out.postWrapMode, ctx);
    const Node* keys = n.Get("keys");
    if (!keys || !keys->IsSequence()) return ctx.Fail(n, "a curve needs a list of keys");
    // Runs parallel to out.keys, true for keys given without tangents; both must grow together, so
    // skipped keys are added to neither.
    std::vector<bool> linear;
    for (const Node& k : keys->items) {
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(k, v, 2, 4, ctx, "a key [time, value] or [time, value, in, out]")) continue;
        // Three numbers pass the 2 to 4 range above, but would give an in tangent without an out
        // tangent.
        if (k.items.size() == 3) {
            ctx.Fail(k, "a key has two or four numbers");
            continue;
        }
        out.keys.push_back({v[0], v[1], v[2], v[3]});
        linear.push_back(k.items.size() == 2);
    }
    // Equal times are refused too, which keeps the slope division below from dividing by zero.
    for (size_t i = 1; i < out.keys.size(); ++i)
        if (out.keys[i].time <= out.keys[i - 1].time) return ctx.Fail(*keys, "curve keys must go up in time");
    // [time, value] keys are joined by straight lines.
    for (size_t i = 0; i + 1 < out.keys.size(); ++i) {
        // Keys [0, 0] and [2, 1] give a slope of 0.5, stored as the first key's out tangent and
        // the second's in tangent. A key that brought its own tangents keeps them, even beside a
        // two-number key. The outer sides of the first and last key stay 0 unless given.
        auto& a = out.keys[i];
        auto& b = out.keys[i + 1];
        float slope = (b.value - a.value) / (b.time - a.time);
        if (linear[i]) a.outTangent = slope;
        if (linear[i + 1]) b.inTangent = slope;
    }
    curve = std::move(out);
}

// Writes each key with four numbers, so keys read as [time, value] come back with the tangents
// worked out for them.
Node WriteCurve(const AnimationCurve& curve) {
    Node n = Node::Map();
    Node keys = Node::Sequence();
    for (auto& k : curve.keys) {
        Node key = Node::Sequence();
        for (float x : {k.time, k.value, k.inTangent, k.outTangent}) key.Push(WriteFloat(x));
        keys.Push(std::move(key));
    }
    n.Set("keys", std::move(keys));
    n.Set("preWrap", WriteEnum(static_cast<int>(curve.preWrapMode), kWrapNames));
    n.Set("postWrap", WriteEnum(static_cast<int>(curve.postWrapMode), kWrapNames));
    return n;
}

// Fields the map doesn't mention keep their current values, and a null node changes nothing, so
// defaults must be in obj beforehand.
void ReadRecord(const Node& n, void* obj, const FieldTable& table, ReadContext& ctx) {
    if (n.IsNull()) return;
    if (!n.IsMap()) return ctx.Fail(n, "expected a map of fields, got " + n.Describe());
    // Kept to build dotted names for nested records, as in "outer.inner", and put back at the end
    // so later errors don't carry this record's last key.
    std::string outer = ctx.field;
    for (auto& member : n.members) {
        const auto& [key, value] = member;
        const FieldBase* f = table.Find(key);
        ctx.field = outer.empty() ? key : outer + "." + key;
        if (f)
            f->Read(value, obj, ctx);
        else if (!ctx.ignoreUnknown)
            ctx.Fail(member, "unknown field");
    }
    ctx.field = outer;
}

Node WriteRecord(const void* obj, const FieldTable& table, WriteContext& ctx) {
    Node n = Node::Map();
    for (auto& f : table.fields) n.Set(f->name, f->Write(obj, ctx));
    return n;
}

}  // namespace codec

// The argument only selects the overload; the span points at a static table and stays valid.
std::span<const EnumEntry> EnumNames(WrapMode) { return kWrapNames; }

// Takes a scalar's text whatever its style, so an unquoted 12 or true is stored as written.
void Codec<std::string>::Read(const Node& n, std::string& v, ReadContext& ctx) {
    if (n.IsNull())
        v.clear();
    else if (n.IsScalar())
        v = n.scalar;
    else
        ctx.Fail(n, "expected text, got " + n.Describe());
}

void Codec<Vector2>::Read(const Node& n, Vector2& v, ReadContext& ctx) {
    float f[2];
    if (codec::ReadFloats(n, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
}
Node Codec<Vector2>::Write(const Vector2& v, WriteContext&) {
    Node n = Node::Sequence();
    n.Push(codec::WriteFloat(v.x));
    n.Push(codec::WriteFloat(v.y));
    return n;
}

void Codec<Vector3>::Read(const Node& n, Vector3& v, ReadContext& ctx) {
    // The preset zero is what a two-number list leaves in z: [3, 4] reads as {3, 4, 0}.
    float f[3] = {0, 0, 0};
    if (codec::ReadFloats(n, f, 2, 3, ctx, "[x, y] or [x, y, z]")) v = {f[0], f[1], f[2]};
}
Node Codec<Vector3>::Write(const Vector3& v, WriteContext&) {
    Node n = Node::Sequence();
    for (float x : {v.x, v.y, v.z}) n.Push(codec::WriteFloat(x));
    return n;
}

void Codec<Quaternion>::Read(const Node& n, Quaternion& v, ReadContext& ctx) {
    // A lone number is a turn about z, so 90 means the same as [0, 0, 90].
    if (n.IsScalar()) {
        float z;
        if (codec::ReadFloat(n, z, ctx)) v = Quaternion::Euler(0, 0, z);
        return;
    }
    float f[3];
    if (codec::ReadFloats(n, f, 3, 3, ctx, "an angle or [x, y, z] in degrees"))
        v = Quaternion::Euler(f[0], f[1], f[2]);
}
// Written as three angles even when a single one was read; Read takes both forms.
Node Codec<Quaternion>::Write(const Quaternion& v, WriteContext& ctx) {
    return Codec<Vector3>::Write(v.eulerAngles(), ctx);
}

void Codec<Color>::Read(const Node& n, Color& v, ReadContext& ctx) {
    if (n.IsScalar() && !n.scalar.empty() && n.scalar[0] == '#') {
        const std::string& s = n.scalar;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
        // Checking the end catches non-hex characters, and the length, counting the #, allows just
        // six or eight digits.
        if (ec != std::errc() || p != s.data() + s.size() || (s.size() != 7 && s.size() != 9))
            return ctx.Fail(n, "expected a colour #rrggbb or #rrggbbaa, got " + n.Describe());
        // Six digits get an opaque alpha so both forms unpack alike: #ff8000 becomes 0xff8000ff,
        // that is 1, about 0.502, 0 and 1.
        if (s.size() == 7) value = (value << 8) | 0xffu;
        v = {((value >> 24) & 0xff) / 255.f, ((value >> 16) & 0xff) / 255.f, ((value >> 8) & 0xff) / 255.f,
             (value & 0xff) / 255.f};
        return;
    }
    // Alpha is preset to 1 for three-number lists. A scalar without # also ends up here and fails
    // as not being a list.
    float f[4] = {1, 1, 1, 1};
    if (codec::ReadFloats(n, f, 3, 4, ctx, "a colour [r, g, b, a] or #rrggbb")) v = {f[0], f[1], f[2], f[3]};
}
Node Codec<Color>::Write(const Color& v, WriteContext&) {
    Node n = Node::Sequence();
    for (float x : {v.r, v.g, v.b, v.a}) n.Push(codec::WriteFloat(x));
    return n;
}

void Codec<Rect>::Read(const Node& n, Rect& v, ReadContext& ctx) {
    float f[4];
    if (codec::ReadFloats(n, f, 4, 4, ctx, "[x, y, width, height]")) v = {f[0], f[1], f[2], f[3]};
}
Node Codec<Rect>::Write(const Rect& v, WriteContext&) {
    Node n = Node::Sequence();
    for (float x : {v.x, v.y, v.width, v.height}) n.Push(codec::WriteFloat(x));
    return n;
}

// Defined here because the header only forward-declares AnimationCurve, and assigning one needs
// the full type.
void Codec<AnimationCurve>::Copy(const AnimationCurve& src, AnimationCurve& dst, CopyContext&) { dst = src; }

}  // namespace engine
