#pragma once
// A particle emitter: what it emits and when, and its particles simulated on the CPU once a frame after
// the animations. Drawing reads particles().
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class ParticleSystem : public Behaviour {
  public:
    /// One live particle, in world space.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float remainingLifetime = 0;
        float startLifetime = 0;
        float startSize = 1;
        /// startSize times the size-over-lifetime multiplier.
        float size = 1;
        Color startColor;
        /// startColor times the colour-over-lifetime tint.
        Color color;
    };
    /// A number of particles emitted at once, `time` seconds into each cycle.
    struct Burst {
        float time = 0;
        int count = 30;
        static void Reflect(Fields<Burst>& f);
    };
    /// A tint from `startColor` at birth to `endColor` at death, when enabled.
    struct ColorOverLifetime {
        bool enabled = false;
        Color startColor = Color::white();
        Color endColor = Color::white();
        static void Reflect(Fields<ColorOverLifetime>& f);
    };
    /// A size multiplier over the particle's life (0 at birth, 1 at death), when enabled.
    struct SizeOverLifetime {
        bool enabled = false;
        AnimationCurve curve = AnimationCurve::DefaultRamp();
        static void Reflect(Fields<SizeOverLifetime>& f);
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    /// Seconds of one emission cycle.
    float duration = 5;
    /// Start a new cycle at the end of each; otherwise emission stops at `duration`.
    bool looping = true;
    /// Play when the component is enabled the first time.
    bool playOnAwake = true;
    /// Seconds from Play to the first emission.
    float startDelay = 0;
    /// Seconds a particle lives.
    float startLifetime = 5;
    /// World units per second, outward from the emitter's centre.
    float startSpeed = 5;
    /// World units.
    float startSize = 1;
    Color startColor = Color::white();
    /// Multiplies the world's gravity (9.81 units/s² downward).
    float gravityModifier = 0;
    /// Emission stops adding particles while this many live.
    int maxParticles = 1000;
    /// Particles per second while emitting.
    float emissionRate = 10;
    std::vector<Burst> bursts;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    /// Particles start on a disc of this radius around the emitter (0: at its centre).
    float shapeRadius = 0;
    /// Draw order among sprites and particles; higher draws on top.
    int sortingOrder = 0;
    /// Multiplies the frame's delta time.
    float simulationSpeed = 1;
    /// Run on real time, unaffected by Time::timeScale.
    bool useUnscaledTime = false;
    /// Seed of the emitter's random numbers (0: a fixed default); reseeded at each Play from the start.
    std::uint32_t randomSeed = 0;

    ~ParticleSystem() override;

    /// Starts a cycle from time 0 (after startDelay); resumes when paused; nothing when already emitting.
    void Play();
    /// Stops emitting; live particles live out their lifetime unless asked to clear them.
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear();
    /// Freezes emission and particles until Play.
    void Pause();
    /// From Play until emission has stopped and the last particle has died; false while paused.
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isEmitting() const { return m_emitting; }
    /// Seconds into the current cycle.
    float time() const { return static_cast<float>(m_time); }
    int particleCount() const { return m_count; }
    /// Fast-forwards by t seconds at once (starting to play when stopped), in steps of at most 1/30 s.
    void Simulate(float t);
    /// Emits count particles now, as far as maxParticles allows.
    void Emit(int count);
    /// The live particles, for drawing.
    std::span<const Particle> particles() const { return {m_pool.data(), static_cast<size_t>(m_count)}; }

    /// Advances every live system by its frame delta (the player calls it once a frame).
    static void SimulateAll();
    /// Forgets every system (end of a run).
    static void Reset();

    static void Reflect(Fields<ParticleSystem>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unregister();
    void Step(float dt);
    void RunEmission(float dt);
    void EmitOne();
    void UpdateLook(Particle& p) const;
    void EnsurePool();

    std::vector<Particle> m_pool;  // fixed capacity: maxParticles; the first m_count are live
    int m_count = 0;
    std::mt19937 m_rng;
    double m_time = 0;
    double m_delayLeft = 0;
    double m_emitDebt = 0;  // fractional particles owed by the emission rate
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    bool m_enabledOnce = false;
    int m_liveIndex = -1;
};

}  // namespace engine
