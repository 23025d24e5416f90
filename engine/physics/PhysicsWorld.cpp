#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/system/Settings.h"

namespace engine {
namespace {
Collider2D* ColliderOf(b2Fixture* fixture) {
    // Box2D keeps user data as an integer; it holds the collider's address.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// Box2D calls these inside b2World::Step (and while bodies or fixtures are destroyed): they only read the
// entries and take notes, so no game code runs while Box2D is mid-step.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Callbacks(PhysicsWorld& world) : m_world(world) {}
    bool rebuilding = false;  // set while a fixture is replaced

    // Layers are 0..31, wider than Box2D's 16-bit filter bits, so the test is done here.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Entry& a = m_world.EntryOf(ColliderOf(fa));
        const Entry& b = m_world.EntryOf(ColliderOf(fb));
        return (a.trigger || b.trigger) && (a.category & b.mask) != 0 && (b.category & a.mask) != 0;
    }
    void BeginContact(b2Contact* c) override {
        m_world.m_tracker.Begin(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()));
    }
    void EndContact(b2Contact* c) override {
        m_world.m_tracker.End(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()), rebuilding);
    }

  private:
    PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld()
    : m_callbacks(std::make_unique<Callbacks>(*this)), m_world(std::make_unique<b2World>(b2Vec2{0, 0})) {
    m_world->SetContactListener(m_callbacks.get());
    m_world->SetContactFilter(m_callbacks.get());
    // Bodies never move by themselves, so nothing may fall asleep (asleep pairs are not updated) and
    // there is nothing for continuous collision to do.
    m_world->SetAllowSleeping(false);
    m_world->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (Entry& e : m_entries) e.collider->m_slot = -1;
    m_world->SetContactListener(nullptr);
    m_world.reset();
}

void PhysicsWorld::Attach(Collider2D* collider) {
    collider->m_slot = static_cast<int>(m_entries.size());
    Entry& e = m_entries.emplace_back();
    e.collider = collider;
    e.order = ++m_enableCount;
}

void PhysicsWorld::Detach(Collider2D* collider) {
    const auto slot = static_cast<size_t>(collider->m_slot);
    if (b2Body* body = m_entries[slot].body) m_world->DestroyBody(body);  // ends its touching contacts
    if (slot + 1 != m_entries.size()) {
        m_entries[slot] = m_entries.back();
        m_entries[slot].collider->m_slot = static_cast<int>(slot);
    }
    m_entries.pop_back();
    collider->m_slot = -1;
}

std::uint32_t PhysicsWorld::MaskOf(int layer) {
    if (layer < 0 || layer >= Settings::kMaxLayers) return 0;
    const std::uint32_t bit = std::uint32_t{1} << layer;
    if (!(m_masksKnown & bit)) {
        m_masks[layer] = Settings::CollisionMask(layer);
        m_masksKnown |= bit;
    }
    return m_masks[layer];
}

bool PhysicsWorld::InMask(const Collider2D* collider, int layerMask) {
    const int layer = collider->gameObject()->layer;
    return layer >= 0 && layer < Settings::kMaxLayers &&
           (static_cast<std::uint32_t>(layerMask) >> layer & 1u);
}

void PhysicsWorld::Sync() {
    m_masksKnown = 0;  // the layer matrix is read again each sync, in case Settings were reloaded
    bool any = false;
    for (Entry& e : m_entries) {
        Vector2 position;
        float angle;
        Collider2D::Shape shape;
        e.collider->WorldPose(position, angle, shape);
        const int layer = e.collider->gameObject()->layer;
        const std::uint32_t category =
            layer >= 0 && layer < Settings::kMaxLayers ? std::uint32_t{1} << layer : 0;
        const std::uint32_t mask = MaskOf(layer);
        const bool refilter = category != e.category || mask != e.mask || e.collider->isTrigger != e.trigger;
        e.category = category;
        e.mask = mask;
        e.trigger = e.collider->isTrigger;
        if (!e.body) {
            b2BodyDef def;
            def.type = b2_dynamicBody;  // every pair of dynamic bodies gets a broadphase contact
            def.position = ToB2(position);
            def.angle = angle;
            def.gravityScale = 0;
            def.allowSleep = false;
            def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
            e.body = m_world->CreateBody(&def);
            e.position = position;
            e.angle = angle;
            Rebuild(e, shape);
        } else {
            if (position != e.position || angle != e.angle) {
                e.body->SetTransform(ToB2(position), angle);
                e.position = position;
                e.angle = angle;
            }
            // A new fixture is also the sure way to have Box2D filter the pair again at once.
            if (shape != e.shape || refilter) Rebuild(e, shape);
        }
        if (!e.fixture) continue;
        const b2AABB& box = e.fixture->GetAABB(0);
        const Vector2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
        m_min = any ? Vector2{std::min(m_min.x, lo.x), std::min(m_min.y, lo.y)} : lo;
        m_max = any ? Vector2{std::max(m_max.x, hi.x), std::max(m_max.y, hi.y)} : hi;
        any = true;
    }
    if (!any) m_min = m_max = {};
    m_hasExtent = any;
}

void PhysicsWorld::Rebuild(Entry& e, const Collider2D::Shape& shape) {
    if (e.fixture) {
        m_callbacks->rebuilding = true;
        e.body->DestroyFixture(e.fixture);
        m_callbacks->rebuilding = false;
        e.fixture = nullptr;
    }
    e.shape = shape;
    // A shape without area touches nothing and holds no point.
    if (!(shape.extents.x > 0) || (!shape.circle && !(shape.extents.y > 0))) return;
    b2FixtureDef def;
    def.isSensor = true;  // contacts are reported, nothing is pushed
    def.density = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
    b2CircleShape circle;
    b2PolygonShape box;
    if (shape.circle) {
        circle.m_p = ToB2(shape.center);
        circle.m_radius = shape.extents.x;
        def.shape = &circle;
    } else {
        box.SetAsBox(shape.extents.x, shape.extents.y, ToB2(shape.center), 0);
        box.m_radius = 0;  // no skin: the box is exactly its size
        def.shape = &box;
    }
    e.fixture = e.body->CreateFixture(&def);
}

void PhysicsWorld::Step() {
    Sync();
    // The bodies only ever move by SetTransform, so there is nothing to solve: a step of no time runs
    // the broadphase and the contact updates (where begins and ends come from) and skips the solver,
    // whose per-body islands would cost more than everything else.
    m_world->Step(0, 1, 1);
    m_tracker.Deliver();
}

const std::vector<Collider2D*>& PhysicsWorld::QueryPoint(Vector2 point, int layerMask) {
    struct Query final : b2QueryCallback {
        PhysicsWorld* self;
        b2Vec2 p;
        int mask;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (InMask(c, mask) && f->TestPoint(p)) self->m_hits.push_back({self->EntryOf(c).order, c});
            return true;
        }
    } query;
    query.self = this;
    query.p = ToB2(point);
    query.mask = layerMask;
    m_hits.clear();
    b2AABB box;
    box.lowerBound = box.upperBound = query.p;
    m_world->QueryAABB(&query, box);
    std::ranges::sort(m_hits, [](const Hit& a, const Hit& b) { return a.order > b.order; });
    m_found.clear();
    for (const Hit& h : m_hits) m_found.push_back(h.collider);
    return m_found;
}

bool PhysicsWorld::RayAgainst(const Entry& e, Vector2 origin, Vector2 direction, float maxDistance, float& t,
                              Vector2& normal) {
    // In the shape's frame, relative to its centre: the numbers stay small however far the ray starts.
    const float c = std::cos(e.angle), s = std::sin(e.angle);
    auto toLocal = [&](Vector2 v) { return Vector2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
    const Vector2 o = toLocal(origin - e.position) - e.shape.center, u = toLocal(direction);
    Vector2 n;
    if (e.shape.circle) {
        const float r = e.shape.extents.x;
        const float across = u.x * o.y - u.y * o.x;  // distance of the centre from the line
        if (across * across > r * r) return false;
        t = -Vector2::Dot(o, u) - std::sqrt(r * r - across * across);
        n = (o + u * t) / r;
    } else {
        float lo = -std::numeric_limits<float>::infinity(), hi = maxDistance;
        const float o2[2] = {o.x, o.y}, u2[2] = {u.x, u.y}, e2[2] = {e.shape.extents.x, e.shape.extents.y};
        for (int i = 0; i < 2; ++i) {
            if (u2[i] == 0) {
                if (std::fabs(o2[i]) > e2[i]) return false;
                continue;
            }
            float t1 = (-e2[i] - o2[i]) / u2[i], t2 = (e2[i] - o2[i]) / u2[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > lo) {
                lo = t1;
                const float side = u2[i] > 0 ? -1.f : 1.f;  // the face met looks back along the ray
                n = i == 0 ? Vector2{side, 0} : Vector2{0, side};
            }
            hi = std::min(hi, t2);
            if (lo > hi) return false;
        }
        t = lo;
    }
    if (t < 0 || t > maxDistance) return false;  // behind, or beyond what was already found
    normal = {c * n.x - s * n.y, s * n.x + c * n.y};
    return true;
}

RaycastHit2D PhysicsWorld::CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    float length = distance;
    if (!std::isfinite(distance)) {
        // Unbounded: just past the farthest corner of everything attached.
        if (!m_hasExtent) return {};
        length = 0;
        for (Vector2 corner : {m_min, m_max, Vector2{m_min.x, m_max.y}, Vector2{m_max.x, m_min.y}})
            length = std::max(length, Vector2::Distance(corner, origin));
        length += 1;
    }
    // Box2D's tree finds the candidates; each is met in its own frame, as a far-off origin would make
    // Box2D's own shape tests coarse.
    const b2BroadPhase& broadPhase = m_world->GetContactManager().m_broadPhase;
    struct Ray {
        PhysicsWorld* self;
        const b2BroadPhase* broadPhase;
        Vector2 origin, direction;
        float length;
        int mask;
        Collider2D* best = nullptr;
        float t = 0;
        Vector2 normal{};
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            Collider2D* c = ColliderOf(proxy->fixture);
            float hitT;
            Vector2 n;
            if (!InMask(c, mask) || !RayAgainst(self->EntryOf(c), origin, direction, t, hitT, n))
                return input.maxFraction;
            best = c;
            t = hitT;
            normal = n;
            return hitT / length;  // only nearer candidates from here on
        }
    } ray{this, &broadPhase, origin, direction, length, layerMask, nullptr, length, {}};
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + direction * length);
    input.maxFraction = 1;
    broadPhase.RayCast(&ray, input);
    if (!ray.best) return {};
    const float fraction = std::isfinite(distance) ? ray.t / distance : 0;
    return {ray.best, origin + direction * ray.t, ray.normal, ray.t, fraction};
}

}  // namespace engine
