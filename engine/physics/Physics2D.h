#pragma once
// The 2D trigger physics of a run: fixed steps of Time::fixedDeltaTime, trigger hooks after each step,
// and point and ray queries against the enabled colliders.
//
// Contacts: a pair touches when at least one side is a trigger and Settings lets their layers collide.
// After each step, in this order, every component of both objects (disabled ones too) gets
// OnTriggerExit2D for contacts that ended, OnTriggerEnter2D for contacts that began this step, then
// OnTriggerStay2D for contacts that began on an earlier step and still last. `other` is the other side's
// collider. Time::deltaTime is the step during these hooks.
//
// A collider that is disabled, deactivated or destroyed ends its contacts; the exits go out after the
// next step. A side gets the exit while its collider still exists and its object is active: the other
// side, and the collider's own object when only the collider was disabled. When the other side's
// collider was destroyed meanwhile, `other` is nullptr.
//
// World bounds: none. Bodies may be anywhere (far from the origin too); an unbounded ray reaches just past
// the farthest shape.
#include <limits>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    /// Most steps one frame runs; time beyond them is dropped so a slow frame cannot snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    /// The frame's physics: adds Time::deltaTime and runs a step for every whole Time::fixedDeltaTime.
    static void RunFrame();
    /// Ends the run's physics: the world, its contacts and the time carried over are dropped.
    static void Reset();

    /// A collider whose shape holds `point` on a layer in `layerMask`, or nullptr. With several, the one
    /// enabled most recently.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = ~0);
    /// Every collider whose shape holds `point` on a layer in `layerMask`, most recently enabled first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = ~0);
    /// The first collider along the ray on a layer in `layerMask`. A ray starting inside a shape hits it at
    /// the origin; a zero-length ray (distance 0 or no direction) is a point query at `origin`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = ~0);

  private:
    friend class Collider2D;
    static void Attach(Collider2D* collider);
    static void Detach(Collider2D* collider);
};

}  // namespace engine
