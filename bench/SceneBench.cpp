// Whole frames of a shipped mini-game: the painting's brush dragged back and forth over the rainbow, so
// every frame runs the touch relay, the physics contacts, a paint pass with its upload, the sounds and the
// draw list (drawn by the exact software renderer in the second benchmark). And the frame that loads a
// scene, as a scene change has it: the file read and built, every picture made at its size, then drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRaster.h"
#include "engine/system/Screen.h"
#include "game/GameTypes.h"
#include "game/events/TouchToBrush.h"

using namespace engine;

namespace {

struct PaintingPlay {
    Player player;
    Vector2 grip;  // from the brush's centre to the finger
    float phase = 0;
    PaintingPlay() {
        game::RegisterTypes();
        SceneManager::LoadSceneAsync("painting");
        player.RunSeconds(1);  // loaded, the first step started
        auto* brush = SceneManager::GetActiveScene()->Find("Canvas/Step Base/Stage/Paint/Tools/Brush");
        if (!brush || !Camera::main()) return;
        Vector3 s = Camera::main()->WorldToScreenPoint(brush->transform()->position());
        grip = {s.x, s.y};
        player.Press(grip);
        player.Step();
    }
    bool ok() const { return grip.x != 0; }
    // The share of the rainbow painted so far (0 if the brush never touched it).
    static double Painted() {
        auto* go = SceneManager::GetActiveScene()->Find("Canvas/Step Base/Stage/Paint/Rainbow Paint");
        auto* brush = go ? go->GetComponent<game::TouchToBrush>() : nullptr;
        if (!brush || brush->totalCount == 0) return 0;
        return 1.0 - double(brush->pointList.Count()) / brush->totalCount;
    }
    // One frame with the finger a little further along a wave over the arch (it never clears in a run).
    void Frame() {
        phase += 0.05f;
        player.MoveTo({960 + 300 * std::sin(phase), 620 + 40 * std::cos(phase * 3)});
        player.Step();
    }
};

void BM_PaintingFrameWhileBrushing(benchmark::State& state) {
    PaintingPlay play;
    if (!play.ok()) state.SkipWithError("no brush in the painting scene");
    for (auto _ : state) play.Frame();
    state.counters["painted"] = PaintingPlay::Painted();
    if (PaintingPlay::Painted() == 0) state.SkipWithError("the brush never painted");
}
BENCHMARK(BM_PaintingFrameWhileBrushing)->Unit(benchmark::kMicrosecond);

void BM_PaintingFrameWhileBrushingDrawn1080p(benchmark::State& state) {
    PaintingPlay play;
    SoftwareRenderer renderer;
    play.player.SetRenderer(&renderer);
    if (!play.ok()) state.SkipWithError("no brush in the painting scene");
    for (auto _ : state) play.Frame();
}
BENCHMARK(BM_PaintingFrameWhileBrushingDrawn1080p)->Unit(benchmark::kMillisecond);

// The frame that loads a scene shown at 1280x720, its pictures made afresh (as on a first visit).
void BM_SceneLoadFrame(benchmark::State& state, const char* scene) {
    game::RegisterTypes();
    Player player;
    Screen::SetResolution(1280, 720);
    SoftwareRenderer renderer;
    player.SetRenderer(&renderer);
    for (auto _ : state) {
        state.PauseTiming();
        SpriteRaster::Clear();
        state.ResumeTiming();
        auto load = SceneManager::LoadSceneAsync(scene);
        player.Step();
        if (load->failed) state.SkipWithError("the scene did not load");
    }
}

const int kSceneLoadBenchmarks = [] {
    for (const char* scene : {"intro", "lobby", "animals", "bath", "demo", "drawing", "garden", "kitchen",
                              "painting", "puzzle", "room", "runner_fly", "runner_jump", "scratch", "zoo"})
        benchmark::RegisterBenchmark((std::string("BM_SceneLoadFrame/") + scene).c_str(), BM_SceneLoadFrame,
                                     scene)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    return 0;
}();

}  // namespace
