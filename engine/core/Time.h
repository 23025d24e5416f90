#pragma once
// The clocks of the running game. The player loop writes them once a frame; game code reads them.
namespace engine {

struct Time {
    /// Scaled seconds of this frame; inside trigger hooks, the physics step.
    static inline float deltaTime = 0;
    /// Real seconds of this frame.
    static inline float unscaledDeltaTime = 0;
    /// Multiplies the scaled clocks; 0 pauses them.
    static inline float timeScale = 1;
    /// Scaled seconds since start-up, at the start of this frame.
    static inline float time = 0;
    /// Real seconds since start-up, at the start of this frame.
    static inline float unscaledTime = 0;
    /// Real seconds since start-up (the headless clock is virtual).
    static inline float realtimeSinceStartup = 0;
    /// The physics step.
    static inline float fixedDeltaTime = 0.02f;
    /// Frames begun since start-up.
    static inline long frameCount = 0;

    /// Exact sums the scheduler compares against, free of float drift.
    static inline double timeExact = 0;
    static inline double realtimeExact = 0;

    /// Back to start-up values.
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
        timeExact = realtimeExact = 0;
    }
};

}  // namespace engine
