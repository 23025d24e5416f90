#pragma once
// What a field codec can ask of the reader, the writer or the copier while it works.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class GameObject;
class Object;

/// One bad input: where it is and what is wrong.
struct LoadError {
    std::string file;
    int line = 0;
    std::string objectPath;  // "/Canvas/Stage 1", empty outside objects
    std::string field;       // "GameSetting.startReadyTime", empty outside fields
    std::string message;
    /// "scenes/garden.yaml:12: /Canvas/Stage 1: GameSetting.startReadyTime: expected a number, got \"x\""
    std::string ToString() const;
};

/// Where the objects, components and fields of one file were written, for checks that look at what the
/// file built. Objects a prefab made have no line of their own.
struct SourceLines {
    std::unordered_map<const Object*, int> objects;               // a GameObject's entry, a component's entry
    std::map<std::pair<const Object*, std::string>, int> fields;  // a field's key
    /// The line of `field` of `o` when written, else of `o`'s own entry; 0 when neither was written.
    int Of(const Object* o, std::string_view field = {}) const;
};

class ReadContext {
  public:
    std::string file;              // content-relative path of the file being read
    std::string objectPath;        // the object being read
    std::string field;             // the field being read
    GameObject* object = nullptr;  // the object relative paths start from
    bool ignoreUnknown = false;    // saved records skip members they do not know; scene files fail on them
    SourceLines* lines = nullptr;  // filled when asked for
    std::vector<LoadError> errors;

    /// Records an error at `at`; reading goes on so that one pass reports every error.
    void Fail(const Node& at, std::string message);
    /// Records an error about a map key (an unknown field names the key's line).
    void Fail(const Node::Member& key, std::string message);
    bool failed() const { return !errors.empty(); }

    /// Resolves an object path once every object of the file exists. `bind` gets the object the path
    /// names and returns an error text, or an empty one on success.
    using Binder = std::function<std::string(GameObject* target)>;
    void DeferRef(const Node& at, std::string path, Binder bind);
    /// Runs the deferred bindings; an unresolved path fails with the path in the message.
    /// `root` is where "/..." paths start: the scene's roots are searched when it is nullptr.
    void ResolveRefs(const std::vector<GameObject*>& roots);

    /// Loads an asset through A::Load(path, &error); failures are recorded at `at`.
    template <class A>
    std::shared_ptr<A> LoadAsset(const Node& at) {
        if (!at.IsScalar()) {
            Fail(at, "expected an asset path, got " + at.Describe());
            return nullptr;
        }
        if (at.scalar.empty() || at.scalar == "null" || at.scalar == "~") return nullptr;
        std::string error;
        auto asset = A::Load(at.scalar, &error);
        if (!asset) Fail(at, error.empty() ? "missing asset " + at.scalar : error);
        return asset;
    }

  private:
    struct Pending {
        LoadError where;
        std::string path;
        GameObject* from;
        Binder bind;
    };
    std::vector<Pending> m_pending;
};

/// Instantiate's map from originals inside the copied subtree to their copies.
class CopyContext {
  public:
    /// The copy of `original` when it lies inside the copied subtree, otherwise `original` itself.
    Object* Remap(Object* original) const;
    std::unordered_map<const Object*, Object*> copies;
};

/// Writing plain records; nothing to ask yet, kept so codecs have one shape.
struct WriteContext {};

}  // namespace engine
