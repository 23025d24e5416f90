// Each scene left alone after it has settled: the main thread's cost of a frame (the game's frame, the draw
// list and telling what changed), and how much of the picture a frame draws again on average (drawn_share:
// 1 is a whole screen every frame) and how many of the frames draw at all (drawn_frames: a GPU pays for each
// frame drawn, however small), with the renderer doing no drawing of its own.
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Player.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/system/Screen.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {
// Counts the pixels each frame asks for; draws none.
class CountingRenderer : public Renderer {
  public:
    double pixels = 0, screen = 0;
    long frames = 0;
    void Render(const DrawList& list) override { Add(static_cast<double>(list.width) * list.height, list); }
    bool RenderArea(const DrawList& list, const Rect& area) override {
        Add(static_cast<double>(area.width) * area.height, list);
        return true;
    }
    bool RenderParts(const DrawList& list, std::span<const Rect> parts, const Rect&) override {
        double covered = 0;
        for (const Rect& r : parts) covered += static_cast<double>(r.width) * r.height;
        Add(covered, list);
        return !parts.empty();
    }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

  private:
    void Add(double drawn, const DrawList& list) {
        pixels += drawn;
        ++frames;
        screen = static_cast<double>(list.width) * list.height;
    }
};

void BM_SceneFrameAtRest(benchmark::State& state, const std::string& scene) {
    Player player;
    game::RegisterTypes();
    Screen::SetResolution(1280, 720);
    CountingRenderer renderer;
    player.SetRenderer(&renderer);
    SceneManager::LoadSceneAsync(scene);
    player.RunSeconds(scene == "intro" ? 7 : 3);  // past the intro's film
    renderer.pixels = 0;
    renderer.frames = 0;
    long frames = 0;
    for (auto _ : state) {
        player.Step();
        ++frames;
    }
    state.counters["drawn_share"] = renderer.screen > 0 && frames > 0
                                        ? renderer.pixels / renderer.screen / static_cast<double>(frames)
                                        : 0;
    state.counters["drawn_frames"] =
        frames > 0 ? static_cast<double>(renderer.frames) / static_cast<double>(frames) : 0;
}
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, intro, std::string("intro"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, lobby, std::string("lobby"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, animals, std::string("animals"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, bath, std::string("bath"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, painting, std::string("painting"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, garden, std::string("garden"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, zoo, std::string("zoo"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneFrameAtRest, demo, std::string("demo"))->Unit(benchmark::kMicrosecond);
}  // namespace
