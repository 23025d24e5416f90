// The cost of showing a video: converting one decoded 1280×720 picture to RGBA, decoding and showing
// the intro's frames, and opening it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/YuvToRgba.h"

using namespace engine;

namespace {
void BM_YuvToRgba720p(benchmark::State& state) {
    constexpr int w = 1280, h = 720;
    std::vector<std::uint8_t> y(w * h), u(w * h / 4), v(w * h / 4), rgba(w * h * 4);
    for (int i = 0; i < w * h; ++i) y[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
    for (int i = 0; i < w * h / 4; ++i) {
        u[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 3);
        v[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 5);
    }
    YuvPicture p{y.data(), u.data(), v.data(), w, w / 2, w / 2, w, h, 1, 1, YuvMatrix::Bt601, false};
    for (auto _ : state) {
        YuvToRgbaBottomUp(p, rgba.data(), w, h);
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_YuvToRgba720p)->Unit(benchmark::kMillisecond);

// Every frame of the intro (1280×720 VP8, 4.5 s at 30 fps) decoded and converted, per frame.
void BM_IntroFrame(benchmark::State& state) {
    auto clip = VideoClip::Load("video/intro.webm", nullptr);
    if (!clip) {
        state.SkipWithError("no intro clip");
        return;
    }
    VideoDecoder decoder;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(clip->width) * clip->height * 4);
    std::string error;
    if (!decoder.Open(clip->fullPath, clip->width, clip->height, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!decoder.DecodeNext(&error)) {
            state.PauseTiming();
            decoder.Rewind(&error);
            decoder.DecodeNext(&error);
            state.ResumeTiming();
        }
        decoder.WriteBottomUp(rgba.data());
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMillisecond);

// Opening the intro: its container read and the decoder started, as Play does.
void BM_IntroOpen(benchmark::State& state) {
    auto clip = VideoClip::Load("video/intro.webm", nullptr);
    if (!clip) {
        state.SkipWithError("no intro clip");
        return;
    }
    for (auto _ : state) {
        VideoDecoder decoder;
        std::string error;
        benchmark::DoNotOptimize(decoder.Open(clip->fullPath, clip->width, clip->height, &error));
    }
}
BENCHMARK(BM_IntroOpen)->Unit(benchmark::kMillisecond);
}  // namespace
