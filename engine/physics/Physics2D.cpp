/*
 * Keeps a single physics world, made on demand, and turns uneven frame times into fixed steps of
 * it. Queries sync the world first, so they see transforms moved since the last step; while there
 * is no world they find nothing.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<PhysicsWorld> world;  // made when the first collider is enabled
    double carried = 0;                   // frame time not yet stepped
    bool stepping = false;
};
State& S() {
    static State s;
    return s;
}

// The normal points back along the ray; distance and fraction are 0.
RaycastHit2D HitAtOrigin(Collider2D* collider, Vector2 origin, Vector2 direction) {
    return {collider, origin, -direction, 0, 0};
}
}  // namespace

void Physics2D::Attach(Collider2D* collider) {
    auto& s = S();
    if (!s.world) s.world = std::make_unique<PhysicsWorld>();
    s.world->Attach(collider);
}

void Physics2D::Detach(Collider2D* collider) {
    if (auto& world = S().world) world->Detach(collider);
}

void Physics2D::RunFrame() {
    auto& s = S();
    const double step = Time::fixedDeltaTime;
    // Written this way round to refuse NaN as well; a step of 0 would never use up the carried
    // time.
    if (!(step > 0)) return;
    s.carried += Time::deltaTime;
    int steps = 0;
    s.stepping = true;
    while (s.carried >= step && steps < kMaxStepsPerFrame) {
        s.carried -= step;
        ++steps;
        // Time is used up even without a world, so the first collider does not meet a backlog of
        // steps.
        if (s.world) s.world->Step();
    }
    s.stepping = false;
    // With a step of 0.02 and 0.25 carried, eight steps leave 0.09, which is cut to about 0.01.
    if (s.carried >= step) s.carried = std::fmod(s.carried, step);  // a frame too slow to catch up
}

void Physics2D::Reset() {
    auto& s = S();
    // The hook runs inside the world's own Step, which would return into a destroyed object.
    if (s.stepping) {
        Debug::LogError("Physics2D::Reset: not possible from a trigger hook");
        return;
    }
    s.world.reset();
    s.carried = 0;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto& world = S().world;
    if (!world) return nullptr;
    world->Sync();
    const auto& found = world->QueryPoint(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    auto& world = S().world;
    if (!world) return {};
    world->Sync();
    // Returned as a copy, because the world reuses its list for the next query.
    return world->QueryPoint(point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto& world = S().world;
    if (!world) return {};
    world->Sync();
    const Vector2 unit = direction.normalized();
    // A ray starting inside a shape hits it where it starts; so does a ray of no length.
    const auto& inside = world->QueryPoint(origin, layerMask);
    if (!inside.empty()) return HitAtOrigin(inside.front(), origin, unit);
    if (unit == Vector2::zero() || !(distance > 0)) return {};
    return world->CastRay(origin, unit, distance, layerMask);
}

}  // namespace engine
