#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

// 16 keys over [0, 15] with uneven values and tangents, so every segment takes the full Hermite path.
engine::AnimationCurve SixteenKeys() {
    engine::AnimationCurve curve;
    for (int i = 0; i < 16; ++i) {
        const float value = static_cast<float>((i * 7) % 5) - 2.f;
        curve.AddKey(engine::Keyframe{static_cast<float>(i), value, 0.5f * value, -0.25f * value});
    }
    curve.postWrapMode = engine::WrapMode::Loop;
    return curve;
}

// Times creeping forward as a tween's would, one frame at a time, looping past the end.
void BM_CurveEvaluateSweep(benchmark::State& state) {
    const engine::AnimationCurve curve = SixteenKeys();
    float t = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t += 0.0167f;
        if (t > 20.f) t = 0.f;
    }
}
BENCHMARK(BM_CurveEvaluateSweep);

// Random times inside the keys: the segment search cannot be predicted.
void BM_CurveEvaluateRandom(benchmark::State& state) {
    const engine::AnimationCurve curve = SixteenKeys();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(0.f, 15.f);
    std::vector<float> times(4096);
    for (float& t : times) t = dist(rng);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(times[i]));
        i = (i + 1) & (times.size() - 1);
    }
}
BENCHMARK(BM_CurveEvaluateRandom);

}  // namespace
