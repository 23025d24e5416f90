/*
 * Gives each object a handle into a shared slot table and routes destruction to Lifecycle. The
 * constructor takes a slot, and ReleaseHandle returns it with a new generation, which is how
 * Resolve tells an old handle from a current one. Destroy only queues, while DestroyImmediate acts
 * at once according to the object's dynamic type.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
// The handle table: a slot per live object; a freed slot's generation moves on, so old handles miss.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty: the none handle
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = this;
    // If slot 5 is released at generation 1, its next object gets {5, 2}, and the old {5, 1}
    // resolves to nullptr.
    m_handle = {index, slots[index].generation};
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    // Makes a second call harmless: teardown releases the handle early, and the destructor calls
    // this again.
    if (m_handle.index == 0) return;
    Slot& slot = Slots()[m_handle.index];
    slot.object = nullptr;
    // When the counter wraps it skips 0, the generation of an empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(m_handle.index);
    m_handle = {};
}

Object* Object::Resolve(Handle h) {
    auto& slots = Slots();
    if (h.index == 0 || h.index >= slots.size()) return nullptr;
    const Slot& slot = slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

void Object::Destroy(Object* obj) {
    if (obj) Lifecycle::QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    // Null, or an object of neither kind, fails both casts and nothing happens.
    if (auto* go = dynamic_cast<GameObject*>(obj))
        Lifecycle::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        Lifecycle::DestroyNow(c);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + go->path());
        return;
    }
    SceneManager::MoveToSurvivors(go);
}

}  // namespace engine
