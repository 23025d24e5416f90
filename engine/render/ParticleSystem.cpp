/*
 * Simulates particles on the CPU in a pool whose first m_count entries are the live ones. Enabled
 * systems register in a shared list that SimulateAll walks, calling Step on those with something
 * to do. Step ages and moves the existing particles, then RunEmission advances the cycle clock and
 * calls Emit for bursts and for the steady rate. Play sets up the clock, the delay and the random
 * numbers; m_playing outlasts m_emitting until the last particle has died.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr std::uint32_t kDefaultSeed = 0x4d656164;  // "Mead"
constexpr float kMinDuration = 0.05f;               // keeps a cycle from being empty
// Simulate cuts long jumps into steps of this size, since gravity is added once per step and large
// steps would bend the paths differently.
constexpr float kMaxSimulateStep = 1.f / 30.f;
// Every live particle is moved and drawn each frame, and the pool is allocated whole: a few thousand already
// fill a phone's screen.
constexpr int kMaxParticles = 10000;

std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> live;
    return live;
}

}  // namespace

void ParticleSystem::Burst::Reflect(Fields<Burst>& f) {
    f("time", &Burst::time)("count", &Burst::count).Range(0, kMaxParticles);
}

void ParticleSystem::ColorOverLifetime::Reflect(Fields<ColorOverLifetime>& f) {
    f("enabled", &ColorOverLifetime::enabled)("startColor", &ColorOverLifetime::startColor)(
        "endColor", &ColorOverLifetime::endColor);
}

void ParticleSystem::SizeOverLifetime::Reflect(Fields<SizeOverLifetime>& f) {
    f("enabled", &SizeOverLifetime::enabled)("curve", &SizeOverLifetime::curve);
}

void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
    using P = ParticleSystem;
    f("duration", &P::duration)("looping", &P::looping)("playOnAwake", &P::playOnAwake)(
        "startDelay", &P::startDelay)("startLifetime", &P::startLifetime)("startSpeed", &P::startSpeed)(
        "startSize", &P::startSize)("startColor", &P::startColor)("gravityModifier", &P::gravityModifier)(
        "maxParticles", &P::maxParticles)
        .Range(0, kMaxParticles)("emissionRate", &P::emissionRate)("bursts", &P::bursts)(
            "colorOverLifetime", &P::colorOverLifetime)("sizeOverLifetime", &P::sizeOverLifetime)(
            "shapeRadius", &P::shapeRadius)("sortingOrder", &P::sortingOrder)(
            "simulationSpeed", &P::simulationSpeed)("useUnscaledTime", &P::useUnscaledTime)("randomSeed",
                                                                                            &P::randomSeed);
}

ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::OnEnable() {
    // Remembers the slot so that Unregister can remove the system without searching the list.
    m_liveIndex = static_cast<int>(Live().size());
    Live().push_back(this);
    // Enabling again later keeps the emitter's state; playOnAwake counts only the first time.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Unregister(); }

void ParticleSystem::Unregister() {
    auto& live = Live();
    // Both OnDisable and the destructor come here, so a second call, or one after Reset, must find
    // nothing to remove.
    if (m_liveIndex < 0 || static_cast<size_t>(m_liveIndex) >= live.size() || live[m_liveIndex] != this)
        return;
    // Order does not matter between systems: the last one takes the freed slot.
    live[m_liveIndex] = live.back();
    // When this system is itself the last one, this writes its own index back, so m_liveIndex may
    // be set to -1 only afterwards.
    live[m_liveIndex]->m_liveIndex = m_liveIndex;
    live.pop_back();
    m_liveIndex = -1;
}

void ParticleSystem::Play() {
    // Resuming a cycle returns with its clock and random state untouched. A system paused with
    // particles from Emit alone has no cycle to resume and goes on to start one.
    if (m_paused) {
        m_paused = false;
        if (m_playing) return;
    }
    // After Stop, m_playing may still be true while old particles live; testing m_emitting lets a
    // new cycle start alongside them.
    if (m_emitting) return;
    m_playing = m_emitting = true;
    m_time = 0;
    m_delayLeft = std::max(startDelay, 0.f);
    m_emitDebt = 0;
    m_rng.seed(randomSeed ? randomSeed : kDefaultSeed);
}

void ParticleSystem::Stop(StopBehavior behavior) {
    m_emitting = false;
    m_paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear) m_count = 0;
    if (m_count == 0) m_playing = false;
}

void ParticleSystem::Clear() {
    m_count = 0;
    if (!m_emitting) m_playing = false;
}

void ParticleSystem::Pause() {
    if (m_playing || m_count > 0) m_paused = true;
}

// Calls Step directly, so it also advances a paused system. With t = 0.05 it takes one step of
// 1/30 s and one of about 0.0167 s.
void ParticleSystem::Simulate(float t) {
    if (!m_playing) Play();
    while (t > 0) {
        const float step = std::min(t, kMaxSimulateStep);
        Step(step);
        t -= step;
    }
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && m_count < static_cast<int>(m_pool.size()); ++i) EmitOne();
}

// Called before particles are added or stepped, so a maxParticles changed at run time takes effect
// there. Shrinking drops the particles at the end of the pool, and m_count is cut to match. A
// negative limit counts as 0.
void ParticleSystem::EnsurePool() {
    const size_t capacity = static_cast<size_t>(std::max(maxParticles, 0));
    if (m_pool.size() == capacity) return;
    m_pool.resize(capacity);
    m_count = std::min(m_count, static_cast<int>(capacity));
}

// The caller must have checked that m_count is below the pool's size. Position and velocity share
// one direction, so particles move straight away from the centre.
void ParticleSystem::EmitOne() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const float angle = unit(m_rng) * 2.f * Mathf::PI;
    const Vector3 dir{std::cos(angle), std::sin(angle), 0};
    // sqrt spreads starts evenly over the disc's area rather than bunching them at the centre.
    const float r = shapeRadius > 0 ? shapeRadius * std::sqrt(unit(m_rng)) : 0.f;
    Particle& p = m_pool[static_cast<size_t>(m_count++)];
    p.position = transform()->position() + dir * r;
    p.velocity = dir * startSpeed;
    p.remainingLifetime = p.startLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    UpdateLook(p);
}

void ParticleSystem::UpdateLook(Particle& p) const {
    // Age runs from 0 to 1: with a lifetime of 5 s and 4 s left it is 0.2. A lifetime of zero or
    // less counts as fully aged, which avoids dividing by zero.
    const float age = p.startLifetime > 0 ? Mathf::Clamp01(1.f - p.remainingLifetime / p.startLifetime) : 1.f;
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.curve.Evaluate(age) : 1.f);
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, age)
                  : p.startColor;
}

void ParticleSystem::Step(float dt) {
    EnsurePool();
    const float fall = -kGravity * gravityModifier * dt;
    for (int i = 0; i < m_count;) {
        Particle& p = m_pool[static_cast<size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            // The last live particle fills the hole and i stays put, so the moved one is updated
            // in this same pass. The order of particles is therefore not kept.
            p = m_pool[static_cast<size_t>(--m_count)];
            continue;
        }
        p.velocity.y += fall;
        p.position += p.velocity * dt;
        UpdateLook(p);
        ++i;
    }
    // Emission comes after the movement, so new particles are first drawn where they started.
    if (m_emitting) RunEmission(dt);
    if (!m_emitting && m_count == 0) m_playing = false;
}

void ParticleSystem::RunEmission(float dt) {
    double left = dt;
    // Only the time beyond the delay reaches the cycle: with 0.1 s of delay left and a step of
    // 0.25 s, 0.15 s is emitted.
    if (m_delayLeft > 0) {
        const double wait = std::min(m_delayLeft, left);
        m_delayLeft -= wait;
        left -= wait;
    }
    const double cycle = std::max(duration, kMinDuration);
    // Each pass covers the time up to the end of the cycle at most, so a long step that crosses it
    // is split and the bursts of the next cycle fire too.
    while (left > 0 && m_emitting) {
        const double span = std::min(left, cycle - m_time);
        const double t0 = m_time, t1 = m_time + span;
        // The window includes its start and excludes its end, so consecutive spans fire a burst
        // once per cycle. A burst at 0 fires in the first span; one at or past the cycle's length
        // does not fire.
        for (const Burst& b : bursts)
            if (b.time >= t0 && b.time < t1) Emit(b.count);
        // At 10 particles per second and steps of 1/60 s, about 0.167 is owed per step, so one
        // particle comes out every sixth step.
        m_emitDebt += emissionRate * span;
        // A hair of slack so that rate × time sums a frame short of an integer still emit it.
        const double whole = std::floor(m_emitDebt + 1e-6);
        if (whole >= 1) {
            // The debt is paid even if the pool is full, so no backlog bursts out when room
            // appears. The cap below keeps the conversion to int in range.
            m_emitDebt -= whole;
            Emit(static_cast<int>(std::min(whole, 1e6)));
        }
        m_time = t1;
        left -= span;
        if (m_time >= cycle) {
            if (looping) {
                m_time = 0;
            } else {
                m_time = cycle;
                m_emitting = false;
            }
        }
    }
}

void ParticleSystem::SimulateAll() {
    for (ParticleSystem* ps : Live()) {
        if (ps->m_paused || (!ps->m_playing && ps->m_count == 0)) continue;
        const float dt =
            (ps->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * ps->simulationSpeed;
        if (dt > 0) ps->Step(dt);
    }
}

void ParticleSystem::Reset() {
    // Clears each index so that a later OnDisable or destructor leaves the emptied list alone.
    for (ParticleSystem* ps : Live()) ps->m_liveIndex = -1;
    Live().clear();
}

}  // namespace engine
