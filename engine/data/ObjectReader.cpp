/*
 * Builds detached objects from the entries of a scene or prefab tree. Read creates the object, new
 * or copied from a prefab, and ReadInto applies the entry's keys to it in file order; ReadChildren
 * calls Read again for each nested entry. Problems are collected in the shared ReadContext, and
 * reading carries on with the next key or item, so one pass can report many. The context also
 * holds the current path, object and field for those messages, so each level puts back what it
 * changed.
 */
#include "engine/data/ObjectReader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/RectTransform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {
// ReadInto refuses other keys. "name" and "prefab" are accepted there but have no branch, since
// Read has already used them. The error text in ReadInto repeats this list and must change with
// it.
constexpr std::array kObjectKeys = {"name", "prefab",    "active",     "layer",
                                    "rect", "transform", "components", "children"};

// Keeps the reader's location while a part of an entry is read.
struct Scope {
    // Saves the old field before replacing it; the destructor puts it back on early returns too.
    Scope(ReadContext& c, std::string field) : ctx(c), saved(c.field) { c.field = std::move(field); }
    ~Scope() { ctx.field = saved; }
    ReadContext& ctx;
    std::string saved;
};

template <class V>
bool ReadValue(const Node& n, V& v, ReadContext& ctx) {
    // Codecs report failure by adding to the error list, so an unchanged count means that this
    // value was read, whatever failed earlier.
    size_t before = ctx.errors.size();
    Codec<V>::Read(n, v, ctx);
    return ctx.errors.size() == before;
}

// One number (uniform), [x, y] (z stays 1) or [x, y, z].
void ReadScale(const Node& n, Vector3& out, ReadContext& ctx) {
    // A single 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1). On an error the output keeps the
    // value it came in with.
    if (n.IsScalar()) {
        float s;
        if (codec::ReadFloat(n, s, ctx)) out = Vector3::one() * s;
        return;
    }
    float f[3] = {1, 1, 1};
    if (codec::ReadFloats(n, f, 2, 3, ctx, "a scale s, [x, y] or [x, y, z]")) out = {f[0], f[1], f[2]};
}
}  // namespace

std::unique_ptr<GameObject> ObjectReader::Read(const Node& entry, const std::string& parentPath) {
    if (!entry.IsMap()) {
        m_ctx.Fail(entry, "an object entry is a map with a name, got " + entry.Describe());
        return nullptr;
    }
    // Stays in use when the entry has no name or its name cannot be read; a prefab's own name
    // takes its place below.
    std::string name = "GameObject";
    if (const Node* n = entry.Get("name")) ReadValue(*n, name, m_ctx);
    // Read runs again for every child, so the parent's path and object are kept here and restored
    // before returning.
    std::string savedPath = m_ctx.objectPath;
    GameObject* savedObject = m_ctx.object;
    m_ctx.objectPath = parentPath + "/" + name;

    std::unique_ptr<GameObject> go;
    const Node* prefabNode = entry.Get("prefab");
    if (prefabNode) {
        std::vector<LoadError> prefabErrors;
        std::shared_ptr<Prefab> prefab;
        // A prefab value that is not a scalar leaves both the pointer and the error list empty,
        // and ends in the general message below.
        if (prefabNode->IsScalar()) prefab = Prefab::Load(prefabNode->scalar, prefabErrors);
        if (prefab) {
            CopyContext copies;
            // The overrides read below change this copy and leave the loaded prefab as it was.
            go = CopyDetached(prefab->root.get(), copies);
            if (entry.Get("name"))
                go->name = name;
            else
                m_ctx.objectPath = parentPath + "/" + go->name;
        } else {
            // A missing file is one error here; a broken one also lists its own, with their lines.
            std::string why =
                prefabErrors.size() == 1 && prefabErrors[0].line == 0 ? ": " + prefabErrors[0].message : "";
            if (why.empty())
                m_ctx.errors.insert(m_ctx.errors.end(), prefabErrors.begin(), prefabErrors.end());
            m_ctx.Fail(*prefabNode, "cannot load the prefab " + prefabNode->Describe() + why);
        }
    } else {
        // The kind of transform is chosen at creation, so the presence of "rect" is checked before
        // the keys are read in order.
        go = GameObject::CreateDetached(name, entry.Get("rect") != nullptr);
    }
    if (go && m_ctx.lines) m_ctx.lines->objects[go.get()] = entry.line;
    // A failed prefab leaves no object: the rest of its entry, children included, is not read and
    // Read returns null.
    if (go) ReadInto(entry, go.get(), prefabNode != nullptr);
    m_ctx.objectPath = savedPath;
    m_ctx.object = savedObject;
    return go;
}

void ObjectReader::ReadInto(const Node& entry, GameObject* go, bool fromPrefab) {
    m_ctx.object = go;
    bool isRect = dynamic_cast<RectTransform*>(go->transform()) != nullptr;
    for (auto& member : entry.members) {
        const auto& [key, value] = member;
        if (std::ranges::find(kObjectKeys, key) == kObjectKeys.end()) {
            m_ctx.Fail(
                member,
                "unknown key \"" + key +
                    "\" (an object has name, prefab, active, layer, rect, transform, components, children)");
        } else if (key == "active") {
            Scope s(m_ctx, "active");
            bool active = true;
            // Applied only after a clean read, so a bad value leaves the object's or the prefab's
            // own flag.
            if (ReadValue(value, active, m_ctx)) go->SetActive(active);
        } else if (key == "layer") {
            Scope s(m_ctx, "layer");
            long long number = -1;
            // A layer name is tried first, then a number from 0 to 31. An unquoted 5 that names no
            // layer becomes layer 5, 32 is refused, and a quoted "5" can only match a name.
            int named = value.IsScalar() ? Settings::LayerIndex(value.scalar) : -1;
            if (named >= 0)
                go->layer = named;
            else if (value.IsScalar() && value.style != Node::Style::String &&
                     std::from_chars(value.scalar.data(), value.scalar.data() + value.scalar.size(), number)
                             .ec == std::errc() &&
                     number >= 0 && number < 32)
                go->layer = static_cast<int>(number);
            else
                m_ctx.Fail(value, "unknown layer " + value.Describe());
        } else if (key == "rect" || key == "transform") {
            Scope s(m_ctx, key);
            // A new object is a rect exactly when its entry has "rect", so this fails for an entry
            // with both keys, or for a prefab whose transform is of the other kind.
            if ((key == "rect") != isRect)
                m_ctx.Fail(value, key == "rect"
                                      ? "rect on an object made without one (its prefab has a transform)"
                                      : "transform on a UI object: use rect");
            else
                ReadPlacement(value, go, isRect);
        } else if (key == "components") {
            ReadComponents(value, go, fromPrefab);
        } else if (key == "children") {
            ReadChildren(value, go);
        }
    }
}

void ObjectReader::ReadPlacement(const Node& n, GameObject* go, bool rect) {
    if (!n.IsMap()) return m_ctx.Fail(n, "expected a map, got " + n.Describe());
    Transform* t = go->transform();
    auto* r = dynamic_cast<RectTransform*>(t);
    // Starts from the present scale. When ReadScale fails it leaves this value alone, and the
    // SetLocalScale call then sets what was already there.
    Vector3 scale = t->localScale();
    for (auto& member : n.members) {
        const auto& [key, value] = member;
        // Gives errors a field such as "rect.pos" for this one key; the name goes back at the end
        // of each turn.
        Scope s(m_ctx, std::string(rect ? "rect." : "transform.") + key);
        if (key == "rot") {
            Quaternion q;
            if (ReadValue(value, q, m_ctx)) t->SetLocalRotation(q);
        } else if (key == "scale") {
            ReadScale(value, scale, m_ctx);
            t->SetLocalScale(scale);
        } else if (!rect && key == "pos") {
            Vector3 p;
            if (ReadValue(value, p, m_ctx)) t->SetLocalPosition(p);
        } else if (rect && key == "pos") {
            ReadValue(value, r->anchoredPosition, m_ctx);
        } else if (rect && key == "z") {
            float z;
            if (codec::ReadFloat(value, z, m_ctx)) {
                // "pos" on a rect sets anchoredPosition, so depth has its own key and changes the
                // local position with x and y kept.
                Vector3 p = r->localPosition();
                r->SetLocalPosition({p.x, p.y, z});
            }
        } else if (rect && key == "size") {
            ReadValue(value, r->sizeDelta, m_ctx);
        } else if (rect && key == "anchor") {
            Vector2 a;
            // Shorthand for a point anchor: [0.5, 0.5] sets both corners to the middle. Keys apply
            // in file order, so a later anchorMin or anchorMax still overrides its corner.
            if (ReadValue(value, a, m_ctx)) r->anchorMin = r->anchorMax = a;
        } else if (rect && key == "anchorMin") {
            ReadValue(value, r->anchorMin, m_ctx);
        } else if (rect && key == "anchorMax") {
            ReadValue(value, r->anchorMax, m_ctx);
        } else if (rect && key == "pivot") {
            ReadValue(value, r->pivot, m_ctx);
        } else {
            m_ctx.Fail(
                member,
                rect
                    ? "unknown key (a rect has pos, z, size, anchor, anchorMin, anchorMax, pivot, rot, scale)"
                    : "unknown key (a transform has pos, rot, scale)");
        }
    }
}

void ObjectReader::ReadComponents(const Node& list, GameObject* go, bool fromPrefab) {
    Scope s(m_ctx, "components");
    // A "components:" key with nothing after it is an empty list, not an error.
    if (list.IsNull()) return;
    if (!list.IsSequence()) return m_ctx.Fail(list, "expected a list of components, got " + list.Describe());
    for (const Node& item : list.items) {
        if (!item.IsMap() || item.members.size() != 1) {
            m_ctx.Fail(item, "a component entry is one TypeName: {fields}, got " + item.Describe());
            continue;
        }
        const auto& [typeName, fields] = item.members.front();
        // The loop overwrites the field freely, as the Scope above restores the caller's value at
        // the end.
        m_ctx.field = typeName;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // Types without a create function are known by name but cannot be instantiated, hence the
        // two different messages.
        if (!type || !type->create) {
            m_ctx.Fail(item, type ? typeName + " cannot be added: it is a base type"
                                  : "unknown component " + typeName +
                                        (typeName == "Transform" || typeName == "RectTransform"
                                             ? " (place objects with the transform or rect key)"
                                             : ""));
            continue;
        }
        Component* c = nullptr;
        // The type must match exactly, and the first match is used. Without a match, or on an
        // object not made from a prefab, the entry adds a new component.
        if (fromPrefab)  // a prefab instance overrides the fields of the component it already has
            for (auto& existing : go->components())
                if (TypeRegistry::Of(*existing) == type) {
                    c = existing.get();
                    break;
                }
        if (!c) c = go->AddComponent(type->create(), type->name);
        if (m_ctx.lines) m_ctx.lines->objects[c] = item.line;
        // A type name without fields is enough: the component keeps its constructed or prefab
        // values.
        if (fields.IsNull()) continue;
        if (!fields.IsMap()) {
            m_ctx.Fail(fields, "expected a map of fields, got " + fields.Describe());
            continue;
        }
        for (auto& member : fields.members) {
            const auto& [fieldName, value] = member;
            m_ctx.field = typeName + "." + fieldName;
            // Recorded before the read, so the line is there even for a field that fails or is
            // unknown.
            if (m_ctx.lines) m_ctx.lines->fields[{c, fieldName}] = member.line;
            // Fields take a void pointer and cast it back from Object, so the component has to be
            // converted to Object* first; passing c itself could give another address.
            if (const FieldBase* f = type->FindField(fieldName))
                f->Read(value, static_cast<Object*>(c), m_ctx);
            else
                m_ctx.Fail(member, "unknown field");
        }
    }
}

void ObjectReader::ReadChildren(const Node& list, GameObject* go) {
    if (list.IsNull()) return;
    if (!list.IsSequence()) {
        Scope s(m_ctx, "children");
        return m_ctx.Fail(list, "expected a list of objects, got " + list.Describe());
    }
    for (const Node& item : list.items) {
        // Clears the field so that errors in a child do not carry one of its parent's.
        Scope s(m_ctx, "");
        // Children are added beside those a prefab brought along, with no matching by name. One
        // that cannot be built is skipped and its siblings are still read.
        if (auto child = Read(item, m_ctx.objectPath)) go->AttachChild(std::move(child));
    }
}

}  // namespace engine
