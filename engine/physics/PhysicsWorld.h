#pragma once
// The Box2D world behind Physics2D: a dynamic body with one sensor fixture for each attached collider,
// kept in line with the transforms before every step and query. Box2D's types stay in the .cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld {
  public:
    PhysicsWorld();
    /// Drops the world; attached colliders are let go without hooks.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Takes in a collider that became enabled; its body is made at the next sync.
    void Attach(Collider2D* collider);
    /// Lets a collider go; contacts it was in end, and their exits go out after the next step.
    void Detach(Collider2D* collider);

    /// Moves, reshapes and refilters the bodies to match their colliders and transforms now.
    void Sync();
    /// One physics step: sync, Box2D step, then the trigger hooks.
    void Step();

    /// Attached colliders holding `point` on a layer in `layerMask`, most recently enabled first.
    /// The list is reused by the next call.
    const std::vector<Collider2D*>& QueryPoint(Vector2 point, int layerMask);
    /// The nearest hit of a ray from `origin` along the unit vector `direction`, up to `distance`
    /// (infinity: past everything attached). Does not check whether the origin is inside a shape.
    RaycastHit2D CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask);

  private:
    class Callbacks;
    struct Entry {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        Collider2D::Shape shape;
        Vector2 position;
        float angle = 0;
        std::uint32_t category = 0;  // the bit of the layer
        std::uint32_t mask = 0;      // the layers it touches
        bool trigger = false;
        std::uint64_t order = 0;  // when it was enabled
    };

    Entry& EntryOf(const Collider2D* collider) { return m_entries[static_cast<size_t>(collider->m_slot)]; }
    /// Replaces the fixture; contacts that go on are told apart from ended ones by the tracker.
    void Rebuild(Entry& entry, const Collider2D::Shape& shape);
    std::uint32_t MaskOf(int layer);
    /// Where a ray along the unit `direction` first meets the entry's shape: `t` from the origin, no
    /// farther than `maxDistance`, and the world normal there.
    static bool RayAgainst(const Entry& entry, Vector2 origin, Vector2 direction, float maxDistance, float& t,
                           Vector2& normal);
    static bool InMask(const Collider2D* collider, int layerMask);

    std::unique_ptr<Callbacks> m_callbacks;
    std::unique_ptr<b2World> m_world;
    ContactTracker m_tracker;
    std::vector<Entry> m_entries;
    std::uint64_t m_enableCount = 0;
    std::uint32_t m_masks[32] = {};
    std::uint32_t m_masksKnown = 0;  // bit per layer whose mask was read from Settings this sync
    Vector2 m_min, m_max;            // box around every shape at the last sync, for unbounded rays
    bool m_hasExtent = false;
    struct Hit {
        std::uint64_t order;
        Collider2D* collider;
    };
    std::vector<Hit> m_hits;
    std::vector<Collider2D*> m_found;
};

}  // namespace engine
