#pragma once
// The base of everything a scene holds. Each object owns a slot in the handle table, so a Ref to it can
// tell when it is gone.
#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Component;

/// A handle: slot index and the generation the slot had when the object took it. Index 0 is none.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The handle a Ref keeps.
    Handle handle() const { return m_handle; }
    /// A number unique among the objects of the run.
    std::uint64_t GetInstanceID() const {
        return (std::uint64_t(m_handle.generation) << 32) | m_handle.index;
    }

    /// The object behind a handle, or nullptr once it is destroyed.
    static Object* Resolve(Handle h);

    /// Destroys a game object (with its subtree) or a component at the end of the frame.
    static void Destroy(Object* obj);
    /// Destroys at once; no later hook of the object runs.
    static void DestroyImmediate(Object* obj);
    /// Keeps a root game object (or the object of a component) across scene loads.
    static void DontDestroyOnLoad(Object* obj);

  protected:
    /// Frees the handle early so that Refs read none while the object is torn down.
    void ReleaseHandle();

  private:
    Handle m_handle;
};

}  // namespace engine
